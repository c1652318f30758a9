// The game object's two-phase start-up, its saving of the user data and its shutdown order.
#include "global/Global.h"

#include <cmath>

#include "base/Fatal.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/Console.h"
#include "core/Qov.h"
#include "effects/TimedSprite.h"
#include "files/FileManager.h"
#include "graphics/QovGraphics.h"
#include "gui/GUIpanel.h"
#include "gui/GUIthemeMinimal.h"
#include "gui/GUIthemeStandard.h"
#include "gui/GuiServices.h"
#include "gui/MenuButton.h"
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

// The GUI items' message boxes go on this game's screen stack, framed by a panel with the
// alternate skin and answered through menu buttons; their settings apply through this game.
void installGuiServices() {
    GuiServices& gui = GuiServices::get();
    gui.pushScreen = [](Context* screen) {
        if (theGlobal && theGlobal->contextManager)
            theGlobal->contextManager->pushContext(screen);
        else
            delete screen;
    };
    gui.applyConfiguration = [](int32_t width, int32_t height) {
        if (theGlobal) theGlobal->applyConfiguration(width, height);
    };
    gui.closeTopScreen = [] {
        if (!theGlobal || !theGlobal->contextManager) return;
        if (Context* top = theGlobal->contextManager->getTop()) top->closing = true;
    };
    gui.quitProgram = [](const WString& exitUrl) {
        if (!theGlobal || !theGlobal->contextManager) return;
        theGlobal->exitURL = exitUrl;
        theGlobal->contextManager->quitRequested = true;
    };
    MessageBoxItems& items = ContextMessageBox::items;
    items.makePanel = [](V3 at, float width, float height) -> QovBase* {
        return new GUIpanel(at.x, at.y, at.z, width, height, true, WString());
    };
    items.makeButton = [](const WString& caption, V3 at, float width) -> QovBase* {
        auto* button = new MenuButton(at.x, at.y, at.z, caption, WString());
        button->setWidth(int32_t(width));
        return button;
    };
    items.takeClicked = [](QovBase* button) { return static_cast<MenuItem*>(button)->takeClicked(); };
}

} // namespace

Global::Global() {
    theGlobal = this;
    publishScreenServices();
    installGuiServices();
}

Global::~Global() {
    if (LoaderHost::installed() == &loaderLink_) LoaderHost::install(nullptr);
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
    screen_services::install(nullptr);
    GuiServices::get() = GuiServices();
    ContextMessageBox::items = MessageBoxItems();
    if (theGlobal == this) theGlobal = nullptr;
    // profiles, then config, save themselves as the members go.
}

void Global::publishScreenServices() {
    screenServices_.configuration = &config;
    screenServices_.fontTiny = fontTiny;
    screenServices_.fontSmall = fontSmall;
    screenServices_.fontMedium = fontMedium;
    screenServices_.fontLarge = fontLarge;
    screen_services::install(&screenServices_);
}

WString Global::getDataFileName() { return getProductTag() + u".dat"; }

WString Global::getDataFilePath() { return getProgramFolder() + getDataFileName(); }

void Global::initPreLoader() {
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
    LoaderHost::install(&loaderLink_);
    for (const ResourceStep& row : kPreLoaderTextures)
        Loader::addTextureRes(new Texture(row.flags, row.path), row.name);
    contextManager = new ContextManager();
    Context* loader = loaderFactory ? loaderFactory(*this) : new Loader();
    loader->deleteOnPop = true;
    contextManager->pushContext(loader);
}

void Global::initPostLoader() {
    publishScreenServices(); // the loading screen has set the fonts by now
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

void Global::LoaderLink::setFont(int index, FontQuad* font) {
    FontQuad** slots[FONT_COUNT] = {&global_.fontTiny, &global_.fontSmall, &global_.fontSmallOutline,
                                    &global_.fontMedium, &global_.fontLarge};
    QOV_ASSERT(index >= 0 && index < FONT_COUNT);
    *slots[index] = font;
}

void Global::LoaderLink::applyConfiguration() {
    if (qov && qov->pQovGraphics) global_.config.bFullScreen = qov->pQovGraphics->bFullScreen;
    global_.applyConfiguration(-1, -1);
}

Context* Global::LoaderLink::topContext() {
    return global_.contextManager ? global_.contextManager->getTop() : nullptr;
}

void Global::LoaderLink::pushLanguageSelection() {
    global_.contextManager->pushContext(global_.createLanguageSelection());
}

void Global::saveUserData() {
    QOV_LOG(u"Saving.");
    profiles.save();
    config.save();
    if (qov) qov->saveConfiguration();
}

FrameRoot* Global::getContextManager() { return contextManager; }

bool Global::isQuitRequested() const { return contextManager && contextManager->quitRequested; }

WString getCrashRecordingName() { return u"crash." + getProductTag() + u".net"; }

WString getCrashRecordingPath() { return getUserDataFolder() + getCrashRecordingName(); }
