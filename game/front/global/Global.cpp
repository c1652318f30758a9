// The game object's two-phase start-up, its saving of the user data and its shutdown order.
#include "global/Global.h"

#include <cmath>

#include "base/Fatal.h"
#include "base/Format.h"
#include "base/Log.h"
#include "config/MemoryIniFile.h"
#include "controller/PlanetPictures.h"
#include "core/Console.h"
#include "core/Qov.h"
#include "effects/TimedSprite.h"
#include "files/FileManager.h"
#include "graphics/QovGraphics.h"
#include "gui/GUIpanel.h"
#include "gui/GUIthemeMinimal.h"
#include "gui/GUIthemeStandard.h"
#include "gui/MenuButton.h"
#include "gui/MenuItem.h"
#include "language/Language.h"
#include "language/LanguageTables.h"
#include "loader/Loader.h"
#include "loader/ResourceList.h"
#include "net/HttpFormUpload.h"
#include "object/RuntimeClass.h"
#include "persistence/HIGHSCOREENTRY.h"
#include "persistence/SpaceshipCustomizationData.h"
#include "persistence/Stats.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "screens/ContextManager.h"
#include "screens/ContextMenuBackground.h"
#include "screens/ContextMessageBox.h"
#include "screens/ContextSnow.h"
#include "screens/ContextSplash.h"
#include "screens/ContextTitleSequence.h"
#include "time/TimeKeeper.h"
#include "util/SystemPaths.h"

Global* theGlobal = nullptr;
Context* (*Global::loaderFactory)(Global& global) = nullptr;

namespace {

double gameTime() { return qov && qov->pTimeKeeper ? qov->pTimeKeeper->getTime() : 0.0; }

} // namespace

Global::Global() {
    theGlobal = this;
    GameServices::install(&services_);
}

Global::~Global() {
    delete backgroundContext;
    delete snowContext;
    delete themeStandard;
    delete themeMinimal;
    delete contextManager;
    contextManager = nullptr;
    // The screens have dropped their requests; none may still run when the program ends.
    if (!HttpFormUpload::waitForWorkers(5000)) QOV_LOG(u"HTTP requests still running at exit.");
    // No name may outlive its resource, nor the name of a texture's skin its texture.
    if (qov && qov->pResourceManager)
        qov->pResourceManager->forgetResourcesUnder(resourceRoot,
                                                    [](const QovBase* node, std::vector<const QovBase*>& parts) {
                                                        if (auto* texture = dynamic_cast<const Texture*>(node))
                                                            for (const auto& skin : texture->skins)
                                                                parts.push_back(skin.get());
                                                    });
    delete resourceRoot;
    resourceRoot = nullptr;
    if (GameServices::installed() == &services_) GameServices::install(nullptr);
    if (theGlobal == this) theGlobal = nullptr;
    // profiles, then config, save themselves as the members go.
}

WString Global::getDataFileName() { return getProductTag() + u".dat"; }

WString Global::getDataFilePath() { return getProgramFolder() + getDataFileName(); }

void Global::offerMasterServerSetting() {
    if (!qov || !qov->pConfig) return;
    MemoryIniFile& settings = *qov->pConfig;
    if (!settings.hasKey(kMasterServerSection, kMasterServerKey))
        settings.setString(kMasterServerSection, kMasterServerKey, WString());
}

void Global::initPreLoader() {
    offerMasterServerSetting();
    RuntimeClassManager* m = classManager ? classManager : RuntimeClassManager::getInstance();
    m->buildClassArray();
    QOV_ASSERT_TEXT(!m->bBadClasses, u"!m->bBadClasses");
    if (qov && !qov->debugLocked && qov->pConsole) {
        for (const RuntimeClass* record : m->classArray)
            qov->pConsole->print(u"%d (%08x): %s", record->classIndex, record->classID, record->name);
        qov->pConsole->print(u"sizeof(bool)=%d", int32_t(sizeof(bool)));
        qov->pConsole->print(u"sizeof(GameConfiguration)=%d", int32_t(sizeof(GameConfiguration)));
        qov->pConsole->print(u"sizeof(HIGHSCOREENTRY)=%d", int32_t(sizeof(HIGHSCOREENTRY)));
        qov->pConsole->print(u"sizeof(SpaceshipCustomizationData)=%d", int32_t(sizeof(SpaceshipCustomizationData)));
        qov->pConsole->print(u"sizeof(Stats)=%d", int32_t(sizeof(Stats)));
        qov->pConsole->print(u"sizeof(ProfileData)=%d", int32_t(sizeof(ProfileData)));
        qov->pConsole->print(u"sizeof(ProfileManager)=%d", int32_t(sizeof(ProfileManager)));
    }
    resourceRoot = new QovBase();
    qov->pFileManager->useWad(dataFile);
    for (const ResourceStep& row : kPreLoaderTextures)
        Loader::addTextureRes(new Texture(row.flags, row.path), row.name);
    contextManager = new ContextManager();
    Context* loader = loaderFactory ? loaderFactory(*this) : new Loader();
    loader->deleteOnPop = true;
    contextManager->pushContext(loader);
}

void Global::initPostLoader() {
    themeStandard = new GUIthemeStandard(fontSmall);
    themeMinimal = new GUIthemeMinimal(fontTiny);
    backgroundContext = new ContextMenuBackground();
    snowContext = new ContextSnow();
    createMainMenu();
    auto* title = new ContextTitleSequence(contextManager ? contextManager->transitionLayer : nullptr);
    title->deleteOnPop = true;
    title->closeOnFire = true;
    title->showMousePointer = false;
    title->underlay = backgroundContext;
    contextManager->pushContext(title);
    contextManager->pushContext(new ContextSplash());
    // The menus' backdrop, the frames of their items and what every game's first frame draws
    // go to the card while the splash screens and the menus run, instead of in the first frame
    // that draws them: the backdrop first, as the title shows it right after the splash
    // screens, then the items' frames, which the first menu shows. The fonts' first cache
    // textures are made over the splash screens' first frames too, before those shares.
    std::vector<Texture*> picturesAhead{
        ResourceManager::findInstalled<Texture>(false, ContextMenuBackground::kStarfieldPicture),
        ResourceManager::findInstalled<Texture>(false, MenuButton::kFramePicture),
        ResourceManager::findInstalled<Texture>(false, MenuItem::kFramePicture)};
    for (const char16_t* name : planet_pictures::namesOfEveryPlanet())
        picturesAhead.push_back(ResourceManager::findInstalled<Texture>(false, name));
    // The ship of every game's first frame wears the paint job of the player's profile.
    for (const char16_t* name : planet_pictures::namesOfPlayersPaintjob())
        picturesAhead.push_back(ResourceManager::findInstalled<Texture>(false, name));
    contextManager->uploadAheadOverFrames(picturesAhead);
    contextManager->makeFontCachesAheadOverFrames();
    for (int i = 10; i >= 1; --i) {
        auto* logo = ResourceManager::findInstalled<Texture>(false, formatString(u"splashLogo%d", i));
        if (!logo || logo->skins.empty()) continue;
        auto* screen = new Context();
        screen->endTime = 3.0;
        screen->deleteOnPop = true;
        screen->closeOnFire = true;
        screen->showMousePointer = false;
        screen->clearColour = 0xff000000u;
        auto* sprite = new TimedSprite();
        sprite->setSkin(logo->skins[0].get());
        sprite->delay = 0.0;
        sprite->duration = 2.0;
        sprite->fadeIn = 0.25;
        sprite->fadeOut = 0.5;
        screen->addChild(sprite);
        contextManager->pushContext(screen);
    }
    QOV_LOG(u"Global initialization complete at t=%.3lf sec.", gameTime());
}

FontQuad** Global::ServicesLink::slot(GameFont which) {
    FontQuad** slots[FONT_COUNT] = {&global_.fontTiny, &global_.fontSmall, &global_.fontSmallOutline,
                                    &global_.fontMedium, &global_.fontLarge};
    return which >= 0 && which < FONT_COUNT ? slots[which] : nullptr;
}

FontQuad* Global::ServicesLink::font(GameFont which) {
    FontQuad** cell = slot(which);
    return cell ? *cell : nullptr;
}

void Global::ServicesLink::setFont(GameFont which, FontQuad* font) {
    FontQuad** cell = slot(which);
    QOV_ASSERT(cell != nullptr);
    *cell = font;
}

void Global::ServicesLink::pushScreen(Context* screen) {
    if (global_.contextManager)
        global_.contextManager->pushContext(screen);
    else
        delete screen;
}

Context* Global::ServicesLink::topScreen() {
    return global_.contextManager ? global_.contextManager->getTop() : nullptr;
}

void Global::ServicesLink::closeTopScreen() {
    if (Context* top = topScreen()) top->closing = true;
}

void Global::ServicesLink::quitProgram(const WString& exitUrl) {
    if (!global_.contextManager) return;
    global_.exitURL = exitUrl;
    global_.contextManager->quitRequested = true;
}

// The message boxes are framed by a panel with the alternate skin and answered through menu
// buttons.
QovBase* Global::ServicesLink::makeMessageBoxPanel(V3 at, float width, float height) {
    return new GUIpanel(at.x, at.y, at.z, width, height, true, WString());
}

QovBase* Global::ServicesLink::makeMessageBoxButton(const WString& caption, V3 at, float width) {
    auto* button = new MenuButton(at.x, at.y, at.z, caption, WString());
    button->setWidth(int32_t(width));
    return button;
}

bool Global::ServicesLink::takeClicked(QovBase* button) { return static_cast<MenuItem*>(button)->takeClicked(); }

void Global::ServicesLink::applyDeviceConfiguration() {
    if (qov && qov->pQovGraphics) global_.config.bFullScreen = qov->pQovGraphics->bFullScreen;
    global_.applyConfiguration(-1, -1);
}

void Global::ServicesLink::pushLanguageSelection() {
    global_.contextManager->pushContext(global_.createLanguageSelection());
}

void Global::saveUserData() {
    QOV_LOG(u"Saving.");
    // Only copies here: the files are compressed and written on the background writer, in
    // this order, so that the frame that saves (a wave's end) stays short.
    profiles.saveInBackground();
    config.saveInBackground();
    if (qov) qov->saveConfigurationInBackground();
}

FrameRoot* Global::getContextManager() { return contextManager; }

bool Global::isQuitRequested() const { return contextManager && contextManager->quitRequested; }

bool Global::mayCloseWindow() {
    bool may = true;
    for (BasicLink* c = contextManager ? contextManager->firstChild : nullptr; c; c = c->next)
        if (auto* screen = dynamic_cast<Context*>(static_cast<QovBase*>(c))) may = screen->mayCloseWindow() && may;
    return may;
}

void Global::keepUnsavedWorkAtShutdown() {
    for (BasicLink* c = contextManager ? contextManager->firstChild : nullptr; c; c = c->next)
        if (auto* screen = dynamic_cast<Context*>(static_cast<QovBase*>(c))) screen->keepUnsavedWorkAtShutdown();
}

WString getCrashRecordingName() { return u"crash." + getProductTag() + u".net"; }

WString getCrashRecordingPath() { return getUserDataFolder() + getCrashRecordingName(); }
