// The option screens: where each item sits and which configuration field it edits, the
// controls chooser's device buttons, the display settings (mode list, letterbox rule, what
// leaving applies), the sound screen's application on leaving, and the message after a
// display change that the device refused.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OptionScreenFixture.h"
#include "font/FontLanguage.h"
#include "frontend/ContextAdvancedGraphics.h"
#include "frontend/ContextControls.h"
#include "frontend/ContextControlsJoystick.h"
#include "frontend/ContextControlsKeyboard.h"
#include "frontend/ContextControlsMouse.h"
#include "frontend/ContextControlsTouch.h"
#include "frontend/ContextGameplayOptions.h"
#include "frontend/ContextGraphicsOptions.h"
#include "frontend/ContextSoundOptions.h"
#include "graphics/QovGraphics.h"
#include "graphics/VideoMode.h"
#include "gui/AudioCheckBox.h"
#include "gui/BackButton.h"
#include "gui/CheckBox.h"
#include "gui/Slider.h"
#include "gui/TextSpinBox.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "persistence/GameConfigurationRecord.h"
#include "plat/GraphicsRecorder.h"
#include "screens/ContextMessageBox.h"
#include "services/GameServices.h"

namespace {

class OptionsScreensTest : public OptionScreenFixture {
protected:
    QovGraphics& graphics() { return *engine->pQovGraphics; }
};

// One expected item: its kind, its place (before any mirroring) and the field it edits.
struct ExpectedOption {
    const char* kind;
    float x, y;
    const void* field; // null: a button
};

std::string optionKind(MenuItem* item) {
    if (dynamic_cast<BackButton*>(item)) return "back";
    if (dynamic_cast<AudioCheckBox*>(item)) return "audio box";
    if (dynamic_cast<CheckBox*>(item)) return "box";
    if (dynamic_cast<Slider*>(item)) return "slider";
    if (dynamic_cast<TextSpinBox*>(item)) return "text spin";
    if (dynamic_cast<SpinBox*>(item)) return "spin";
    if (dynamic_cast<MenuButton*>(item)) return "button";
    return "item";
}

const void* optionField(MenuItem* item) {
    if (auto* box = dynamic_cast<CheckBox*>(item)) return box->value;
    if (auto* spin = dynamic_cast<SpinBox*>(item)) return spin->value;
    return nullptr;
}

} // namespace

TEST_F(OptionsScreensTest, EachScreenPlacesItsItemsOnTheirConfigurationFields) {
    // Corners of an 800 x 480 screen: extentX 385, extentY 200.
    const float backX = 80 - 385, backY = -200;
    struct Screen {
        const char* name;
        std::function<Context*()> make;
        std::vector<ExpectedOption> items;
    } screens[] = {
        {"gameplay",
         [] { return new ContextGameplayOptions(); },
         {{"box", 0, 75, &config.bTutorial},
          {"box", 0, 25, &config.bSatelliteAutoFire},
          {"box", 0, -25, &config.bShowMissionProgress},
          {"back", backX, backY, nullptr}}},
        {"sound",
         [] { return new ContextSoundOptions(); },
         {{"text spin", 64, 100, &config.soundQuality},
          {"slider", 64, 50, &config.soundVolume},
          {"slider", 64, 0, &config.musicVolume},
          {"box", -39, -50, &config.bInGameMusic},
          {"audio box", -39, -100, &config.bMuteAudio},
          {"back", backX, backY, nullptr}}},
        {"graphics",
         [] { return new ContextGraphicsOptions(); },
         {{"text spin", 0, 0, &config.detailLevel},
          {"button", 385 - 128, -200, nullptr},
          {"back", backX, backY, nullptr}}},
        {"controls",
         [] { return new ContextControls(); },
         {{"button", 0, 100, nullptr},
          {"button", 0, 50, nullptr},
          {"button", 0, 0, nullptr},
          {"button", 0, -50, nullptr},
          {"back", backX, backY, nullptr}}},
        {"advanced",
         [] { return new ContextAdvancedGraphics(); },
         {{"text spin", 0, 125, nullptr}, // the screen's own mode index
          {"spin", 0, 75, &config.maximumFps},
          {"box", -103, 25, &config.bFullScreen},
          {"box", 103, 25, &config.bAllowLetterbox},
          {"box", -103, -25, &config.bUseVSync},
          {"box", -103, -75, &config.bBilinearFilter},
          {"box", -103, -125, &config.bShowFps},
          {"back", backX, backY, nullptr}}},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        show(s.make());
        const std::vector<MenuItem*> list = items();
        ASSERT_EQ(list.size(), s.items.size());
        for (size_t i = 0; i < list.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(optionKind(list[i]), s.items[i].kind);
            EXPECT_EQ(list[i]->position.x, s.items[i].x);
            EXPECT_EQ(list[i]->position.y, s.items[i].y);
            if (s.items[i].field) {
                EXPECT_EQ(optionField(list[i]), s.items[i].field);
            }
        }
        EXPECT_TRUE(screen->deleteOnPop);
    }
}

TEST_F(OptionsScreensTest, RightToLeftKeepsTheTwoColumnsOfTheDisplaySettingsOnTheirSides) {
    // The screen mirrors its columns once and every item mirrors its x once more.
    static FontLanguage rightToLeft;
    rightToLeft.bRightToLeft = true;
    FontLanguage::publish(&rightToLeft);
    engine->pLanguage->rightToLeft = 1;
    auto* advanced = show(new ContextAdvancedGraphics());
    engine->pLanguage->rightToLeft = 0;
    FontLanguage::publish(nullptr);
    setReadingOrderConstants(false);
    EXPECT_EQ(advanced->fullScreenBox->position.x, -103.0f);
    EXPECT_EQ(advanced->letterboxBox->position.x, 103.0f);
}

TEST_F(OptionsScreensTest, TheLetterboxBoxIsDisabledExactlyWhileFullScreenIsOff) {
    auto* advanced = show(new ContextAdvancedGraphics());
    config.bFullScreen = false;
    step();
    EXPECT_TRUE(advanced->letterboxBox->bDisabled);
    EXPECT_TRUE(config.bAllowLetterbox) << "the value stays";
    // Ticking full screen on enables the letterbox box in the same frame.
    scriptClick(0, -103, 25);
    step(), step();
    EXPECT_TRUE(config.bFullScreen);
    EXPECT_FALSE(advanced->letterboxBox->bDisabled);
}

// A mode in use that the device does not list (the -safe window's 800 x 600 on a display
// of other modes) shows in its place, and leaving the box untouched keeps it.
TEST_F(OptionsScreensTest, TheModeListComesFromTheDeviceAndLeavingAppliesTheChosenMode) {
    QovGraphics& g = graphics();
    g.modeList.deleteChildren();
    for (auto [w, h] : {std::pair{640, 480}, {800, 600}, {1024, 768}}) g.addVideoMode(w, h);
    struct Case {
        const char* name;
        int32_t configuredWidth, configuredHeight;
        int32_t index;
        size_t modes;
    } cases[] = {{"the configured mode", 800, 600, 1, 3},
                 {"a mode the device does not offer, in its place", 1000, 700, 2, 4},
                 {"one above every mode the device offers", 1280, 800, 3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.videoModeWidth = c.configuredWidth;
        g.videoModeHeight = c.configuredHeight;
        auto* advanced = show(new ContextAdvancedGraphics());
        ASSERT_EQ(advanced->modeNames.size(), c.modes);
        EXPECT_EQ(advanced->modeNames[0], g.getModeName(*g.videoModes()[0]));
        EXPECT_EQ(advanced->modeIndex, c.index);
        EXPECT_EQ(advanced->modeNames[size_t(c.index)], g.getModeName(VideoMode(c.configuredWidth, c.configuredHeight)));
        applied.clear();
        advanced->onDeactivate(false);
        EXPECT_TRUE(applied.empty()) << "covered by another screen: nothing applied";
        advanced->onDeactivate(true);
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied[0].width, c.configuredWidth);
        EXPECT_EQ(applied[0].height, c.configuredHeight);
        applied.clear();
        advanced->modeIndex = c.index == 2 ? 3 : 2;
        advanced->onDeactivate(true);
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied[0].width, 1024);
        EXPECT_EQ(applied[0].height, 768);
    }
}

TEST_F(OptionsScreensTest, LeavingTheSoundScreenAppliesTheConfigurationOnce) {
    auto* sound = show(new ContextSoundOptions());
    sound->onDeactivate(false);
    EXPECT_TRUE(applied.empty());
    sound->onDeactivate(true);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].width, -1);
    EXPECT_EQ(applied[0].height, -1);
}

TEST_F(OptionsScreensTest, EachDeviceButtonOpensItsOwnScreen) {
    show(new ContextControls());
    struct Case {
        const char* name;
        float y;
        std::function<bool(Context*)> is;
    } cases[] = {
        {"touch screen", 100, [](Context* c) { return dynamic_cast<ContextControlsTouch*>(c) != nullptr; }},
        {"keyboard", 50, [](Context* c) { return dynamic_cast<ContextControlsKeyboard*>(c) != nullptr; }},
        {"mouse", 0, [](Context* c) { return dynamic_cast<ContextControlsMouse*>(c) != nullptr; }},
        {"joystick", -50, [](Context* c) { return dynamic_cast<ContextControlsJoystick*>(c) != nullptr; }},
    };
    int pass = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Context* p : pushed) delete p;
        pushed.clear();
        scriptClick(pass, 0, c.y);
        for (int i = 0; i < 4; ++i) step();
        pass += 4;
        ASSERT_EQ(pushed.size(), 1u);
        EXPECT_TRUE(c.is(pushed[0]));
    }
}

TEST_F(OptionsScreensTest, TheDetailLevelChangesAtOnceButIsAppliedOnlyLater) {
    show(new ContextGraphicsOptions());
    // The spin box's left arrow, 24 units inside its 256-wide frame.
    scriptClick(0, -104, 0);
    step(), step(), step();
    EXPECT_EQ(config.detailLevel, 0);
    EXPECT_TRUE(applied.empty()) << "the font shadows wait for the next application";
}

TEST_F(OptionsScreensTest, TheAdvancedButtonOpensTheDisplaySettings) {
    auto* options = show(new ContextGraphicsOptions());
    scriptClick(0, 385 - 128, -200);
    step(), step(), step();
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_TRUE(dynamic_cast<ContextAdvancedGraphics*>(pushed[0]));
    EXPECT_FALSE(options->advancedButton->bClicked);
}

TEST_F(OptionsScreensTest, ARefusedDisplayChangeIsToldAndTheRecordTakesTheSettingsInUse) {
    QovGraphics& g = graphics();
    show(new ContextGraphicsOptions());
    const int32_t width = g.videoModeWidth, height = g.videoModeHeight;
    // Full screen and no letterbox asked for; the device refuses the reset.
    config.bFullScreen = !g.bFullScreen;
    config.bAllowLetterbox = !g.bAllowLetterbox;
    g.changePresentationParameters(width, height, config.bFullScreen, config.bAllowLetterbox, true, false);
    plat::GraphicsRecorder::get().resetResults.push_back(plat::D3DERR_NOTAVAILABLE);
    ASSERT_TRUE(g.restorePresentation(true));
    step();
    ASSERT_EQ(pushed.size(), 1u);
    auto* box = dynamic_cast<ContextMessageBox*>(pushed[0]);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, engine->pLanguage->get(TXT_VIDEOMODE));
    EXPECT_EQ(box->message, engine->pLanguage->get(TXT_FAILED));
    EXPECT_EQ(config.bFullScreen, g.bFullScreen);
    EXPECT_EQ(config.bAllowLetterbox, g.bAllowLetterbox);
    step();
    EXPECT_EQ(pushed.size(), 1u) << "told once";
}
