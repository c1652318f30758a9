// The option screens' slider, key binding and link items: the slider's bars and its applying
// click, the capture of a new input (moved from other bindings, refused keys, held keys, two
// at once, controller buttons), and the link button's exit page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiFixture.h"
#include "font/FontLanguage.h"
#include "gui/KeyBindingItem.h"
#include "gui/LinkButton.h"
#include "gui/Slider.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "persistence/GameConfigurationRecord.h"
#include "plat/KeyCodes.h"
#include "screens/ContextKeyCapture.h"
#include "services/GameServices.h"

namespace {

int applied = 0;
ContextKeyCapture* capture = nullptr;
int bindingQuits = 0;
WString bindingExitPage;

using Record = GameConfigurationRecord;

class BindingItemsTest : public GuiFixture {
protected:
    void beforeEngine() override { script().addController("pad one", "Pad Pro"); }
    void SetUp() override {
        GuiFixture::SetUp();
        engine->pLanguage->setLanguage(0);
        applied = bindingQuits = 0;
        bindingExitPage = u"unset";
        capture = nullptr;
        services.onApply = [](int32_t, int32_t) { ++applied; };
        services.onPush = [](Context* screen) {
            delete capture;
            capture = dynamic_cast<ContextKeyCapture*>(screen);
            ASSERT_TRUE(capture);
        };
        services.onQuit = [](const WString& url) {
            ++bindingQuits;
            bindingExitPage = url;
        };
        record.setDefaults();
        services.config = &record;
        FontQuad::setDrawObserverForTesting([this](float x, float, float, uint32_t, uint32_t, const WString& text) {
            if (text == u"|") bars.push_back(x);
        });
    }
    void TearDown() override {
        FontQuad::setDrawObserverForTesting(nullptr);
        FontLanguage::publish(nullptr);
        delete capture;
        capture = nullptr;
        GuiFixture::TearDown();
    }

    // One frame of whatever is on top: the capture box while it is up (popped once it closes),
    // else the screen with the items.
    void frame() {
        if (stepOver(capture)) {
            delete capture;
            capture = nullptr;
        }
        ++pass_;
    }
    void click(float x, float y) {
        scriptClick(pass_, x, y);
        for (int i = 0; i < 4; ++i) frame();
    }
    // Presses the keys in the next frame and releases them in the one after.
    void pressKeys(const std::vector<int>& codes) {
        for (int code : codes) script().keyDown(pass_, code);
        for (int code : codes) script().keyUp(pass_ + 1, code);
    }
    void pressButton(int button) {
        plat::JoyState state;
        for (uint32_t& pov : state.rgdwPOV) pov = plat::kPovCentred;
        plat::JoyState pressed = state;
        pressed.rgbButtons[button] = 0x80;
        script().controllerState(pass_, 0, pressed);
        script().controllerState(pass_ + 1, 0, state);
    }

    Record record;
    std::vector<float> bars;
    int pass_ = 0;
};

} // namespace

TEST_F(BindingItemsTest, ASliderDrawsOneBarPerUnitMirroredRightToLeft) {
    const struct {
        bool rtl;
        int32_t value;
        float lastBar;
    } cases[] = {{false, 0, 0}, {false, 1, -84}, {false, 24, 77}, {true, 24, -77}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rtl " << c.rtl << " value " << c.value);
        readRightToLeft(c.rtl);
        int32_t value = c.value;
        auto* slider = new Slider(0.0f, 0.0f, 0.0f, &value, 0, 24, u"", u"");
        screen->addChild(slider);
        bars.clear();
        draw();
        ASSERT_EQ(bars.size(), size_t(c.value));
        if (c.value) {
            EXPECT_EQ(bars.back(), c.lastBar);
        }
        slider->destroy();
    }
}

TEST_F(BindingItemsTest, EveryPressOnASliderReappliesTheSettingsArrowOrNot) {
    int32_t volume = 10;
    auto* slider = new Slider(0.0f, 0.0f, 0.0f, &volume, 0, 24, u"", u"");
    screen->addChild(slider);
    click(0, 0);
    EXPECT_EQ(volume, 10);
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(slider->bClicked);
    click(104, 0);
    EXPECT_EQ(volume, 11);
    EXPECT_EQ(applied, 2);
    click(300, 0); // not on the slider
    EXPECT_EQ(applied, 2);
}

TEST_F(BindingItemsTest, RefusedCodesAreEscapeNothingAndCodesOutsideTheInput) {
    const struct {
        int32_t code;
        bool refused;
    } cases[] = {{0, true},   {1, true},    {-3, true},   {456, true}, {2, false},
                 {57, false}, {273, false}, {455, false}, {28, false}};
    for (const auto& c : cases) EXPECT_EQ(KeyBindingItem::isRefusedCode(c.code), c.refused) << c.code;
}

TEST_F(BindingItemsTest, ACapturedInputBecomesTheBindingAndLeavesEveryOtherBinding) {
    int32_t(&keys)[Record::KEY_ACTION_COUNT][2] = record.keyBindings;
    const struct Case {
        const char* name;
        std::vector<int> keys; // pressed together
        int button;            // a controller button instead, or -1
        int32_t fire;          // player 1's fire afterwards
        int32_t* other;        // another binding, and its value afterwards
        int32_t otherAfter;
    } cases[] = {
        {"a free key", {plat::DIK_Z}, -1, plat::DIK_Z, &keys[Record::CONTROLSFIRE][1], plat::DIK_LSHIFT},
        {"player 1's satellite fire key moves", {plat::DIK_M}, -1, plat::DIK_M, &keys[Record::CONTROLSALTFIRE][0], 0},
        {"player 2's fire key moves", {plat::DIK_LSHIFT}, -1, plat::DIK_LSHIFT, &keys[Record::CONTROLSFIRE][1], 0},
        {"the chat key moves", {plat::DIK_T}, -1, plat::DIK_T, &record.chatKey, 0},
        {"two at once: the lower code wins",
         {plat::DIK_Z, plat::DIK_A},
         -1,
         plat::DIK_A,
         &keys[Record::CONTROLSLEFT][1],
         0},
        {"Escape keeps the old binding",
         {plat::DIK_ESCAPE},
         -1,
         plat::DIK_SPACE,
         &keys[Record::CONTROLSALTFIRE][0],
         plat::DIK_M},
        {"Escape with another key keeps it too",
         {plat::DIK_Z, plat::DIK_ESCAPE},
         -1,
         plat::DIK_SPACE,
         &keys[Record::CONTROLSALTFIRE][0],
         plat::DIK_M},
        {"a controller button", {}, 1, 273, &record.joystickBindings[Record::JOYSTICKALTFIRE][0], 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record.setDefaults();
        auto* item = new KeyBindingItem(0.0f, 0.0f, 0.0f, &keys[Record::CONTROLSFIRE][0], u"Fire", u"");
        screen->addChild(item);
        click(0, 0);
        ASSERT_TRUE(capture);
        EXPECT_EQ(capture->title, u"Fire");
        EXPECT_EQ(capture->message, WString(qov->pLanguage->get(TXT_CONTROLSHINT)));
        EXPECT_FALSE(capture->showMousePointer);
        if (c.button >= 0)
            pressButton(c.button);
        else
            pressKeys(c.keys);
        for (int i = 0; i < 4 && capture; ++i) frame();
        EXPECT_FALSE(capture) << "the box closes on the frame after the press";
        frame();
        EXPECT_EQ(keys[Record::CONTROLSFIRE][0], c.fire);
        EXPECT_EQ(*c.other, c.otherAfter);
        EXPECT_EQ(item->pendingCode, 0);
        item->destroy();
        frame();
    }
}

TEST_F(BindingItemsTest, AKeyHeldBeforeTheBoxOpensIsNotCaughtAndTheBoundNameIsShown) {
    auto* item = new KeyBindingItem(0.0f, 0.0f, 0.0f, &record.keyBindings[Record::CONTROLSUP][0], u"Up", u"");
    screen->addChild(item);
    script().keyDown(pass_, plat::DIK_Z);
    frame();
    click(0, 0);
    ASSERT_TRUE(capture);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(capture) << "no new press: the box waits";
    EXPECT_EQ(capture->code == &item->pendingCode ? item->pendingCode : -1, 0);
    script().keyUp(pass_, plat::DIK_Z);
    frame();
    pressKeys({plat::DIK_Z});
    for (int i = 0; i < 4 && capture; ++i) frame();
    frame();
    EXPECT_EQ(record.keyBindings[Record::CONTROLSUP][0], plat::DIK_Z);

    // The bound input's name, and the name of code 0 for a control left unbound.
    std::vector<WString> names;
    FontQuad::setDrawObserverForTesting(
        [&](float, float, float, uint32_t, uint32_t, const WString& text) { names.push_back(text); });
    draw();
    EXPECT_NE(std::find(names.begin(), names.end(), input().keyNames[plat::DIK_Z]), names.end());
    record.keyBindings[Record::CONTROLSUP][0] = 0;
    names.clear();
    draw();
    if (!input().keyNames[0].empty()) {
        EXPECT_NE(std::find(names.begin(), names.end(), input().keyNames[0]), names.end());
    }
}

TEST_F(BindingItemsTest, ACaptureBoxWhoseItemIsGoneWritesNothingAndCloses) {
    auto* item = new KeyBindingItem(0.0f, 0.0f, 0.0f, &record.chatKey, u"Chat", u"");
    screen->addChild(item);
    click(0, 0);
    ASSERT_TRUE(capture);
    item->destroy();
    frame();
    EXPECT_FALSE(capture);
    EXPECT_EQ(record.chatKey, plat::DIK_T);
}

TEST_F(BindingItemsTest, ALinkButtonEndsTheProgramAndHandsOnOnlyWebAddresses) {
    const struct {
        const char16_t* url;
        const char16_t* exit;
    } cases[] = {
        {u"https://example.org/help", u"https://example.org/help"},
        {u"HTTP://example.org/", u"HTTP://example.org/"},
        {u"", u""},
        {u"readme.htm", u"readme.htm"}, // a document shipped beside the program
        {u"../readme.htm", u""},
        {u"file:///etc/passwd", u""},
        {u"javascript:alert(1)", u""},
        {u"https://example.org/a b", u""},
        {u"https://", u""},
    };
    int expectedQuits = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testUtf8(c.url));
        auto* link = new LinkButton(0.0f, 0.0f, 0.0f, u"Help", u"");
        link->url = c.url;
        screen->addChild(link);
        click(0, 0);
        EXPECT_EQ(bindingQuits, ++expectedQuits);
        EXPECT_EQ(bindingExitPage, WString(c.exit));
        EXPECT_TRUE(link->bClicked);
        link->destroy();
    }
}
