// The control settings screens: which field each item edits and where it sits, the fixed-key
// rows, rebinding through the capture box, the touch descriptions following their selectors,
// the joystick screen applying the dead zone on leaving, and the controller conflict rule.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "OptionScreenFixture.h"
#include "frontend/ContextControlsJoystick.h"
#include "frontend/ContextControlsKeyboard.h"
#include "frontend/ContextControlsMouse.h"
#include "frontend/ContextControlsTouch.h"
#include "frontend/ContextJoystickBindings.h"
#include "frontend/ContextKeyboardBindings.h"
#include "gui/BackButton.h"
#include "gui/KeyBindingItem.h"
#include "gui/Slider.h"
#include "gui/TextSpinBox.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "persistence/GameConfigurationRecord.h"
#include "plat/KeyCodes.h"
#include "screens/ContextKeyCapture.h"
#include "services/GameServices.h"
#include "text/TextRenderable.h"

namespace {

using Record = GameConfigurationRecord;

class ControlScreensTest : public OptionScreenFixture {
protected:
    void beforeEngine() override { script().addController("pad one", "Pad Pro"); }
    // One frame of the top screen: a capture box while one was pushed and is still open.
    void frame() {
        auto* box = pushed.empty() ? nullptr : dynamic_cast<ContextKeyCapture*>(pushed.back());
        if (stepOver(box)) {
            delete box;
            pushed.pop_back();
        }
        ++pass_;
    }
    void click(float x, float y) {
        scriptClick(pass_, x, y);
        for (int i = 0; i < 4; ++i) frame();
    }
    void pressKey(int code) {
        script().keyDown(pass_, code);
        script().keyUp(pass_ + 1, code);
        for (int i = 0; i < 4; ++i) frame();
    }

    int pass_ = 0;
};

struct Expected {
    const char* kind;
    float y;
    const int32_t* field; // null: no field
    int width;
};

std::string kindOf(MenuItem* item) {
    if (dynamic_cast<BackButton*>(item)) return "back";
    if (dynamic_cast<KeyBindingItem*>(item)) return "binding";
    if (dynamic_cast<Slider*>(item)) return "slider";
    if (dynamic_cast<TextSpinBox*>(item)) return "text spin";
    if (dynamic_cast<MenuButton*>(item)) return "button";
    return item->bDisabled ? "fixed row" : "item";
}

const int32_t* fieldOf(MenuItem* item) {
    if (auto* binding = dynamic_cast<KeyBindingItem*>(item)) return binding->keyCode;
    if (auto* spin = dynamic_cast<SpinBox*>(item)) return spin->value;
    return nullptr;
}

} // namespace

TEST_F(ControlScreensTest, EachScreenPlacesItsItemsOnTheirConfigurationFields) {
    const auto& keys = config.keyBindings;
    const auto& joy = config.joystickBindings;
    const struct Screen {
        const char* name;
        std::function<Context*()> make;
        std::vector<Expected> items;
    } screens[] = {
        {"touch",
         [] { return new ContextControlsTouch(); },
         {{"text spin", 125, &config.touchControlMethod, 256},
          {"text spin", 0, &config.touchFiringMethod, 256},
          {"text spin", -125, &config.touchSensitivity, 256},
          {"back", -200, nullptr, 160}}},
        {"keyboard",
         [] { return new ContextControlsKeyboard(); },
         {{"text spin", 100, &config.sensitivity, 192},
          {"fixed row", 50, nullptr, 192},
          {"fixed row", 0, nullptr, 192},
          {"button", -100, nullptr, 256},
          {"back", -200, nullptr, 160}}},
        {"mouse",
         [] { return new ContextControlsMouse(); },
         {{"text spin", 50, &config.mouseButtons[0], 192},
          {"text spin", 0, &config.mouseButtons[1], 192},
          {"text spin", -50, &config.mouseButtons[2], 192},
          {"back", -200, nullptr, 160}}},
        {"joystick",
         [] { return new ContextControlsJoystick(); },
         {{"slider", 100, &config.joystickDeadZone, 256}, {"button", 0, nullptr, 256}, {"back", -200, nullptr, 160}}},
        {"keyboard bindings",
         [] { return new ContextKeyboardBindings(); },
         {{"binding", 150, &keys[Record::CONTROLSUP][0], 192},
          {"binding", 100, &keys[Record::CONTROLSDOWN][0], 192},
          {"binding", 50, &keys[Record::CONTROLSLEFT][0], 192},
          {"binding", 0, &keys[Record::CONTROLSRIGHT][0], 192},
          {"binding", -50, &keys[Record::CONTROLSFIRE][0], 192},
          {"binding", -100, &keys[Record::CONTROLSALTFIRE][0], 192},
          {"binding", -150, &keys[Record::CONTROLSMISSILE][0], 192},
          {"back", -200, nullptr, 160}}},
        {"joystick bindings",
         [] { return new ContextJoystickBindings(); },
         {{"text spin", 100, &config.joystickNumber[0], 256},
          {"binding", 0, &joy[Record::JOYSTICKFIRE][0], 192},
          {"binding", -50, &joy[Record::JOYSTICKALTFIRE][0], 192},
          {"binding", -100, &joy[Record::JOYSTICKMISSILE][0], 192},
          {"binding", -150, &joy[Record::JOYSTICKINGAMEMENU][0], 192},
          {"back", -200, nullptr, 160}}},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        show(s.make());
        const std::vector<MenuItem*> found = items();
        ASSERT_EQ(found.size(), s.items.size());
        for (size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(kindOf(found[i]), s.items[i].kind);
            EXPECT_EQ(found[i]->position.y, s.items[i].y);
            EXPECT_EQ(fieldOf(found[i]), s.items[i].field);
            EXPECT_EQ(found[i]->pSkin->width, float(s.items[i].width));
        }
        EXPECT_TRUE(screen->deleteOnPop);
    }
}

TEST_F(ControlScreensTest, TheFixedKeyRowsCannotBeClickedAndShowTheirKeysInGreen) {
    show(new ContextControlsKeyboard());
    std::vector<WString> green;
    for (BasicLink* node = screen->firstChild; node; node = node->next)
        if (auto* text = dynamic_cast<TextRenderable*>(static_cast<QovBase*>(node)); text && text->color == 0xff408040u)
            green.push_back(text->text);
    EXPECT_EQ(green, (std::vector<WString>{input().keyNames[plat::DIK_ESCAPE],
                                           WString(qov->pLanguage->get(TXT_CONTROLSEMERGENCYCOMBO))}));
    MenuItem* menuRow = items()[1];
    EXPECT_EQ(menuRow->disabledDescription, WString(qov->pLanguage->get(TXT_CONTROLSINGAMEMENUHINT)));
    click(0, 50);
    EXPECT_FALSE(menuRow->bClicked);
    EXPECT_TRUE(pushed.empty());

    click(0, -100); // the player button
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_TRUE(dynamic_cast<ContextKeyboardBindings*>(pushed[0]));
}

TEST_F(ControlScreensTest, RebindingMovesTheKeyFromTheControlOrTheChatKeyThatHadIt) {
    const struct {
        const char* name;
        int key;
        const int32_t* loser;
    } cases[] = {
        {"fire to satellite fire's key", plat::DIK_M, &config.keyBindings[Record::CONTROLSALTFIRE][0]},
        {"fire to the chat key", plat::DIK_T, &config.chatKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        config.setDefaults();
        show(new ContextKeyboardBindings());
        click(0, -50); // fire
        ASSERT_EQ(pushed.size(), 1u);
        pressKey(c.key);
        frame();
        EXPECT_TRUE(pushed.empty());
        EXPECT_EQ(config.keyBindings[Record::CONTROLSFIRE][0], c.key);
        EXPECT_EQ(*c.loser, 0);
    }
}

TEST_F(ControlScreensTest, TheTouchDescriptionsFollowTheirSelectors) {
    auto* touch = show(new ContextControlsTouch());
    const auto texts = [&] {
        std::vector<std::pair<float, WString>> out;
        for (BasicLink* node = touch->descriptions->firstChild; node; node = node->next) {
            auto* text = static_cast<TextRenderable*>(static_cast<QovBase*>(node));
            out.emplace_back(text->position.y, text->text);
        }
        return out;
    };
    const auto upper = [&] {
        WString joined;
        for (const auto& [y, text] : texts())
            if (y > 0.0f) joined += text;
        return joined;
    };
    const auto lower = [&] {
        WString joined;
        for (const auto& [y, text] : texts())
            if (y <= -30.0f) joined += text;
        return joined;
    };
    ASSERT_FALSE(texts().empty());
    EXPECT_EQ(texts().front().first, 95.0f);
    const WString upperBefore = upper(), lowerBefore = lower();
    EXPECT_FALSE(lowerBefore.empty());

    click(104, 0); // firing method 0 -> 1
    EXPECT_EQ(config.touchFiringMethod, 1);
    EXPECT_EQ(upper(), upperBefore);
    EXPECT_NE(lower(), lowerBefore);

    QovBase* first = static_cast<QovBase*>(touch->descriptions->firstChild);
    click(104, -125); // the sensitivity leaves both
    EXPECT_EQ(config.touchSensitivity, 2);
    EXPECT_EQ(static_cast<QovBase*>(touch->descriptions->firstChild), first);

    click(-104, 125); // control method 1 -> 0
    EXPECT_EQ(config.touchControlMethod, 0);
    EXPECT_NE(upper(), upperBefore);
}

TEST_F(ControlScreensTest, LeavingTheJoystickScreenAppliesTheDeadZone) {
    auto* joystick = show(new ContextControlsJoystick());
    click(104, 100);
    EXPECT_EQ(config.joystickDeadZone, 6);
    const size_t afterClick = applied.size();
    joystick->onDeactivate(false); // covered by the bindings screen
    EXPECT_EQ(applied.size(), afterClick);
    joystick->onDeactivate(true);
    EXPECT_EQ(applied.size(), afterClick + 1);

    click(0, 0);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_TRUE(dynamic_cast<ContextJoystickBindings*>(pushed[0]));
}

TEST_F(ControlScreensTest, TheJoystickBindingsListTheControllersAndKeepThePlayersApart) {
    auto* bindings = show(new ContextJoystickBindings());
    ASSERT_EQ(bindings->joystickNames.size(), 4u);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(bindings->joystickNames[slot], input().joyName[slot]);
    EXPECT_NE(bindings->joystickNames[0], bindings->joystickNames[3]); // a pad, and a free slot
    EXPECT_EQ(bindings->joystickItem->valueText(), bindings->joystickNames[0]);

    const struct {
        int32_t first, second;
        bool popped;
        int32_t secondAfter;
    } cases[] = {{0, 0, true, 1}, {3, 3, true, 0}, {0, 0, false, 0}, {1, 2, true, 2}, {2, 2, true, 3}};
    for (const auto& c : cases) {
        config.joystickNumber[0] = c.first;
        config.joystickNumber[1] = c.second;
        bindings->onDeactivate(c.popped);
        EXPECT_EQ(config.joystickNumber[1], c.secondAfter) << c.first << " " << c.second << " " << c.popped;
        EXPECT_EQ(config.joystickNumber[0], c.first);
    }
}
