// The game object: its two-phase start-up with a test loading screen (the stack it builds,
// with and without logo screens), the refusal of two classes of one name, the order in which
// it saves the user data, its application of the configuration record, and the GUI themes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GlobalGame.h"
#include "ScreenTestFixture.h"
#include "StandinData.h"
#include "audio/QovAudio.h"
#include "base/Text.h"
#include "config/MemoryIniFile.h"
#include "core/Qov.h"
#include "effects/TimedSprite.h"
#include "font/FontQuad.h"
#include "frontend/ContextLanguageSelect.h"
#include "graphics/QovGraphics.h"
#include "gui/GUIitem.h"
#include "gui/GUIthemeMinimal.h"
#include "gui/GUIthemeStandard.h"
#include "input/QovInput.h"
#include "io/BackgroundWriter.h"
#include "language/Language.h"
#include "loader/Loader.h"
#include "object/RuntimeClass.h"
#include "plat/Audio.h"
#include "render/FrameSkin.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "screens/ContextManager.h"
#include "screens/ContextSplash.h"
#include "screens/ContextTitleSequence.h"
#include "services/GameServices.h"
#include "wire/NetAddress.h"

namespace {

// The loading screen's part in the start-up: on its first tick it hands over to the game
// object and leaves (it stays stacked until everything above it has gone).
class TestLoader : public Context {
public:
    explicit TestLoader(Global& global) : global_(global) { deleteOnPop = true; }
    void tickContents(double time, double dt) override {
        Context::tickContents(time, dt);
        if (done_) return;
        done_ = true;
        sawFontsNull = global_.themeStandard == nullptr && global_.themeMinimal == nullptr;
        global_.initPostLoader();
        closing = true;
    }
    bool sawFontsNull = false;

private:
    Global& global_;
    bool done_ = false;
};

class TestMainMenu : public Context {};

class GlobalTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        setFrameTime(0.01);
        Global::loaderFactory = [](Global& g) -> Context* { return new TestLoader(g); };
        GlobalGame::mainMenuMaker = [](Global&) -> Context* {
            auto* menu = new TestMainMenu();
            menu->deleteOnPop = true;
            return menu;
        };
    }
    void TearDown() override {
        global.reset();
        Global::loaderFactory = nullptr;
        GlobalGame::mainMenuMaker = nullptr;
    }

    // A registered texture with three frame skins, kept under the game object's resource root.
    Texture* addTexture(const WString& name) {
        auto* texture = new Texture(4, 4, 0);
        texture->skins.clear();
        for (int i = 0; i < 3; ++i) {
            auto* quad = new Quad();
            quad->texture = texture;
            texture->skins.push_back(std::unique_ptr<Skin>(quad));
        }
        global->resourceRoot->addChild(texture);
        qov->pResourceManager->addResource(texture, name);
        return texture;
    }

    // The stack bottom to top, by what each screen is.
    std::vector<std::string> stack() const {
        std::vector<std::string> names;
        for (BasicLink* node = global->contextManager->firstChild; node; node = node->next) {
            if (dynamic_cast<TestLoader*>(node) || dynamic_cast<Loader*>(node))
                names.push_back("loader");
            else if (dynamic_cast<TestMainMenu*>(node))
                names.push_back("main menu");
            else if (dynamic_cast<ContextTitleSequence*>(node))
                names.push_back("title");
            else if (dynamic_cast<ContextSplash*>(node))
                names.push_back("splash");
            else if (auto* sprite = dynamic_cast<TimedSprite*>(static_cast<Context*>(node)->firstChild))
                names.push_back(logoName(sprite));
            else
                names.push_back("?");
        }
        return names;
    }
    std::string logoName(TimedSprite* sprite) const {
        for (int i = 1; i <= 10; ++i) {
            auto* texture =
                dynamic_cast<Texture*>(qov->pResourceManager->lookup(u"splashLogo" + utf8ToWString(std::to_string(i))));
            if (texture && texture->skins[0].get() == sprite->pSkin) return "logo " + std::to_string(i);
        }
        return "logo ?";
    }

    // A game object that starts from the stand-in data set.
    void makeGlobal() {
        global = std::make_unique<GlobalGame>();
        global->dataFile = utf8ToWString(standinDataFolder() + "/RaxVesperil.dat");
    }

    std::unique_ptr<GlobalGame> global;
};

} // namespace

TEST_F(GlobalTest, StartsInTwoPhasesAroundTheLoaderAndStacksTheStartUpScreensWithThePresentLogos) {
    struct Case {
        const char* name;
        std::vector<int> logos; // registered "splashLogo%d" (the loader stops at the first missing one)
        std::vector<std::string> stack;
    } cases[] = {
        {"no logo files", {}, {"loader", "main menu", "title", "splash"}},
        {"logos 1 and 2 (3 missing)", {1, 2}, {"loader", "main menu", "title", "splash", "logo 2", "logo 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeGlobal();
        global->initPreLoader();
        EXPECT_EQ(stack(), std::vector<std::string>{"loader"});
        EXPECT_EQ(global->themeStandard, nullptr);
        for (int logo : c.logos) addTexture(u"splashLogo" + utf8ToWString(std::to_string(logo)));
        global->contextManager->managedTick(0.0, 0.0); // the loader runs its last step
        auto* loader = static_cast<TestLoader*>(global->contextManager->firstChild);
        EXPECT_TRUE(loader->sawFontsNull);
        EXPECT_EQ(stack(), c.stack);
        EXPECT_NE(global->themeStandard, nullptr);
        EXPECT_NE(global->themeMinimal, nullptr);
        EXPECT_NE(global->backgroundContext, nullptr);
        EXPECT_NE(global->snowContext, nullptr);
        // The top is shown next; the loader leaves only once everything above it has gone.
        global->contextManager->managedTick(0.0, 0.0);
        EXPECT_EQ(global->contextManager->activeContext, global->contextManager->lastChild);
        global.reset();
    }
}

TEST_F(GlobalTest, TheGuiItemsCloseTheTopScreenAndEndTheProgramWithAnExitPage) {
    makeGlobal();
    global->initPreLoader();
    Context* top = global->contextManager->getTop();
    ASSERT_TRUE(top);
    gameServices().closeTopScreen();
    EXPECT_TRUE(top->closing);
    EXPECT_FALSE(global->isQuitRequested());
    gameServices().quitProgram(u"https://example.org/help");
    EXPECT_TRUE(global->isQuitRequested());
    EXPECT_EQ(global->getExitUrl(), u"https://example.org/help");
}

TEST_F(GlobalTest, TheLoadingScreenLoadsTheDataAndHandsOverToTheStartUpScreens) {
    Global::loaderFactory = nullptr;
    makeGlobal();
    qov->singleLanguage = -1;
    qov->defaultLanguage = -1; // ask the player
    graphics().bFullScreen = !global->config.bFullScreen;
    global->initPreLoader();
    ASSERT_EQ(gameServices().topScreen(), global->contextManager->getTop());
    auto* loader = dynamic_cast<Loader*>(global->contextManager->getTop());
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->deleteOnPop);
    // The loading waits under the language selection until a flag is chosen.
    for (int frame = 0; frame < 1000 && !dynamic_cast<ContextLanguageSelect*>(global->contextManager->getTop());
         ++frame)
        global->contextManager->managedTick(0.0, 0.02);
    auto* selection = dynamic_cast<ContextLanguageSelect*>(global->contextManager->getTop());
    ASSERT_NE(selection, nullptr);
    for (int frame = 0; frame < 10; ++frame) global->contextManager->managedTick(0.0, 0.02);
    EXPECT_FALSE(loader->closing);
    qov->defaultLanguage = 2; // as a flag does
    selection->closing = true;
    for (int frame = 0; frame < 1000 && !loader->closing; ++frame) global->contextManager->managedTick(0.0, 0.02);
    ASSERT_TRUE(loader->closing);
    EXPECT_EQ(stack(), (std::vector<std::string>{"loader", "main menu", "title", "splash"}));
    EXPECT_EQ(qov->pLanguage->currentLanguage, 2);
    EXPECT_EQ(global->config.bFullScreen, graphics().bFullScreen);
    for (FontQuad* font :
         {global->fontTiny, global->fontSmall, global->fontSmallOutline, global->fontMedium, global->fontLarge}) {
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->parent, global->resourceRoot);
    }
    // What the code below the game object reads of it: the settings, the current profile and
    // the fonts, live.
    EXPECT_EQ(gameServices().configuration(), &global->config);
    EXPECT_EQ(gameServices().currentProfile(), &global->profiles.getCurrentProfile());
    EXPECT_EQ(gameServices().font(FONT_LARGE), global->fontLarge);
    EXPECT_EQ(gameServices().font(FONT_COUNT), nullptr);
    global.reset();
    EXPECT_EQ(GameServices::installed(), nullptr);
}

TEST_F(GlobalTest, TwoClassesOfOneNameStopTheStart) {
    RuntimeClassManager classes;
    RuntimeClass first(1, u"Twin", nullptr, nullptr, classes);
    RuntimeClass second(2, u"Twin", nullptr, nullptr, classes);
    global = std::make_unique<GlobalGame>();
    global->classManager = &classes;
    try {
        global->initPreLoader();
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.message), "Assertion failed.");
        EXPECT_EQ(testUtf8(fatal.report.statement), "!m->bBadClasses");
    }
}

TEST_F(GlobalTest, SavesTheProfilesThenTheRecordThenTheUserConfiguration) {
    global = std::make_unique<GlobalGame>();
    // Each file replaced by a folder: every save fails and says so, in the order of the saves.
    const std::string folder = env.dataFolder();
    for (const char* name : {"RaxVesperil.pro", "RaxVesperil.hst", "RaxVesperil.cfg"}) {
        std::remove((folder + name).c_str());
        mkdir((folder + name).c_str(), 0700);
    }
    global->saveUserData();
    // The failures are told on this thread once the writer has reported them.
    BackgroundWriter::shared().finish();
    std::vector<std::string> order;
    bool saving = false;
    for (const std::string& line : log()) {
        if (line == "Global::saveUserData(): Saving.") saving = true;
        if (!saving) continue;
        for (const char* name : {".pro'", ".hst'", ".cfg'"})
            if (line.find(name) != std::string::npos) order.push_back(name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{".pro'", ".hst'", ".cfg'"}));
    for (const char* name : {"RaxVesperil.pro", "RaxVesperil.hst", "RaxVesperil.cfg"}) rmdir((folder + name).c_str());
}

TEST_F(GlobalTest, AppliesTheConfigurationRecordToTheEngine) {
    global = std::make_unique<GlobalGame>();
    GameConfiguration& c = global->config;
    struct Case {
        const char* name;
        bool mute;
        int32_t sound, music, quality, deadZone;
        uint32_t samples, musicVolume, streams;
        int32_t rate;
        double zone;
    } cases[] = {
        {"muted", true, 24, 15, 1, 5, 0, 0, 0, 22050, 0.5 * 5 / 24},
        {"full sound, music 15", false, 24, 15, 0, 0, 10000, 6250, 6250, 11025, 0.0},
        {"truncated volumes", false, 1, 23, 2, 24, 416, 9583, 9583, 44100, 0.5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c.bMuteAudio = k.mute;
        c.soundVolume = k.sound;
        c.musicVolume = k.music;
        c.soundQuality = k.quality;
        c.joystickDeadZone = k.deadZone;
        global->applyConfiguration(-1, -1);
        EXPECT_EQ(plat::audio::getConfig(plat::audio::kConfigSampleVolume), k.samples);
        EXPECT_EQ(plat::audio::getConfig(plat::audio::kConfigMusicVolume), k.musicVolume);
        EXPECT_EQ(plat::audio::getConfig(plat::audio::kConfigStreamVolume), k.streams);
        EXPECT_EQ(qov->pQovAudio->frequency, k.rate);
        EXPECT_DOUBLE_EQ(qov->pQovInput->joystickDeadZone, k.zone);
    }
    c.maximumFps = 50;
    c.detailLevel = 0;
    global->applyConfiguration(-1, -1);
    EXPECT_DOUBLE_EQ(qov->timer.period, 0.02);
    EXPECT_FALSE(graphics().bTextShadows);

    // A restart is asked for only when the size, full screen, letterbox or vsync change.
    const auto restarts = [this] {
        int n = 0;
        for (const std::string& line : log())
            n += line == "QovGraphics::changePresentationParameters(): Restarting to apply configuration.";
        return n;
    };
    struct Change {
        const char* name;
        void (*apply)(GameConfiguration&);
        bool restart;
    } changes[] = {
        {"nothing", [](GameConfiguration&) {}, false},
        {"bilinear filter", [](GameConfiguration& r) { r.bBilinearFilter = !r.bBilinearFilter; }, false},
        {"full screen", [](GameConfiguration& r) { r.bFullScreen = !r.bFullScreen; }, true},
        {"letterbox", [](GameConfiguration& r) { r.bAllowLetterbox = !r.bAllowLetterbox; }, true},
        {"vsync", [](GameConfiguration& r) { r.bUseVSync = !r.bUseVSync; }, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const int before = restarts();
        change.apply(c);
        global->applyConfiguration(-1, -1);
        EXPECT_EQ(restarts() - before, change.restart ? 1 : 0);
    }
    const int before = restarts();
    global->applyConfiguration(640, 480);
    EXPECT_EQ(restarts() - before, 1);
}

TEST_F(GlobalTest, ThemesGiveEachStyleItsFrame) {
    makeGlobal();
    global->initPreLoader();
    global->contextManager->managedTick(0.0, 0.0); // the test loader builds the themes
    for (const char16_t* name :
         {u"gui-invisible", u"gui-standard-generic", u"gui-standard-thickframe", u"gui-standard-thinframe",
          u"gui-standard-groove", u"gui-standard-panel-bevelinner", u"gui-standard-editbox", u"gui-standard-button",
          u"gui-standard-button-nogroove", u"gui-standard-tab", u"gui-standard-tab-selected", u"gui-minimal-generic"})
        addTexture(name);
    auto* small = new FontQuad(); // the items' description font, never drawn here
    global->resourceRoot->addChild(small);
    qov->pResourceManager->addResource(small, u"fontSmall");
    const auto texture = [](const char16_t* name) {
        return dynamic_cast<Texture*>(qov->pResourceManager->lookup(name));
    };
    struct Case {
        int32_t style;
        const char16_t* standard; // null: the frame is left alone
        const char16_t* minimal;
        bool tabBorders;
    } cases[] = {
        {0, nullptr, nullptr, false},
        {1, u"gui-invisible", u"gui-invisible", false},
        {2, u"gui-standard-generic", u"gui-minimal-generic", false},
        {3, u"gui-standard-thickframe", u"gui-minimal-generic", false},
        {8, u"gui-standard-button", u"gui-minimal-generic", false},
        {9, u"gui-standard-button-nogroove", u"gui-minimal-generic", false},
        {10, u"gui-standard-tab", u"gui-minimal-generic", true},
        {11, u"gui-standard-tab-selected", u"gui-minimal-generic", true},
    };
    // The frame an item was given: the texture of its normal frame skin.
    const auto frameOf = [](const GUIitem& item) {
        return item.frameNormal ? item.frameNormal->source->texture : nullptr;
    };
    const auto bordersOf = [](const GUIitem& item) {
        return std::vector<int32_t>(item.frameBorders, item.frameBorders + 4);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        GUIitem standard(global->themeStandard, 0), minimal(global->themeMinimal, 0);
        global->themeStandard->setStyle(&standard, c.style);
        global->themeMinimal->setStyle(&minimal, c.style);
        EXPECT_EQ(frameOf(standard), c.standard ? texture(c.standard) : nullptr);
        EXPECT_EQ(frameOf(minimal), c.minimal ? texture(c.minimal) : nullptr);
        EXPECT_EQ(bordersOf(standard),
                  c.tabBorders ? (std::vector<int32_t>{10, 5, 5, 10}) : std::vector<int32_t>(4, 5));
        EXPECT_EQ(bordersOf(minimal), std::vector<int32_t>(4, 3));
    }
    EXPECT_EQ(global->themeStandard->border, 2); // a thick frame was given
    EXPECT_EQ(global->themeMinimal->border, 0);
    GUIitem item(global->themeMinimal, 0);
    EXPECT_FATAL(global->themeStandard->setStyle(&item, 12), u"Unhandled style");
    EXPECT_FATAL(global->themeMinimal->setStyle(&item, 12), u"Unhandled style");
}

TEST_F(GlobalTest, TheResourceNamesGoWithTheResources) {
    makeGlobal();
    global->initPreLoader();
    Texture* texture = addTexture(u"someTexture");
    qov->pResourceManager->addResource(texture->skins[1].get(), u"someTexture:1"); // owned by the texture
    auto* outside = new Texture(4, 4, 0); // registered, but not one of the game's resources
    qov->pResourceManager->addResource(outside, u"outside");
    global.reset();
    EXPECT_EQ(qov->pResourceManager->lookup(u"someTexture"), nullptr);
    EXPECT_EQ(qov->pResourceManager->lookup(u"someTexture:1"), nullptr);
    EXPECT_EQ(qov->pResourceManager->lookup(u"outside"), outside);
    delete outside;
}

TEST_F(GlobalTest, ListsTheClassesAndRecordSizesOnlyWithTheDebugFeatures) {
    for (bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked ? "unlocked" : "locked");
        qov->debugLocked = !unlocked;
        makeGlobal();
        global->initPreLoader();
        int sizes = 0, classes = 0;
        for (const std::string& line : log()) {
            for (const char* size : {"sizeof(bool)=1", "sizeof(GameConfiguration)=3336", "sizeof(HIGHSCOREENTRY)=296",
                                     "sizeof(SpaceshipCustomizationData)=48", "sizeof(Stats)=184",
                                     "sizeof(ProfileData)=67632", "sizeof(ProfileManager)=676328"})
                if (line.find(size) != std::string::npos) ++sizes;
            if (line.find("): ContextManager") != std::string::npos) ++classes;
        }
        EXPECT_EQ(sizes, unlocked ? 7 : 0);
        EXPECT_EQ(classes, unlocked ? 1 : 0);
        global.reset();
    }
    qov->debugLocked = true;
}

// The start-up writes the master server's key, empty, for a player to find, and leaves a
// value the player gave and the stored address alone (the match-making reads the key itself).
TEST_F(GlobalTest, TheStartOffersTheMasterServerKeyAndKeepsTheStoredAddress) {
    global = std::make_unique<GlobalGame>();
    GameConfiguration& c = global->config;
    MemoryIniFile& settings = *qov->pConfig;
    const NetAddress stored(0x0A000001, 23000);
    std::memcpy(&c.masterServerAddress, &stored, sizeof stored);
    settings.removeKey(Global::kMasterServerSection, Global::kMasterServerKey);
    global->offerMasterServerSetting();
    EXPECT_TRUE(settings.hasKey(Global::kMasterServerSection, Global::kMasterServerKey)) << "there to be found";
    EXPECT_EQ(settings.getString(Global::kMasterServerSection, Global::kMasterServerKey), u"");
    settings.setString(Global::kMasterServerSection, Global::kMasterServerKey, u"127.0.0.1:4321");
    global->offerMasterServerSetting();
    EXPECT_EQ(settings.getString(Global::kMasterServerSection, Global::kMasterServerKey), u"127.0.0.1:4321");
    EXPECT_EQ(std::memcmp(&c.masterServerAddress, &stored, sizeof stored), 0) << "the stored address is kept";
    settings.removeKey(Global::kMasterServerSection, Global::kMasterServerKey);
}
