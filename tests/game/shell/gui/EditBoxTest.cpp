// The menu's text entry: what typing adds (the allowed set, refused characters, the length
// limit, Backspace, text that arrives as multi-byte UTF-8), when it listens, and the caret.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "gui/EditBox.h"
#include "plat/KeyCodes.h"

namespace {

class CountingEditBox : public EditBox {
public:
    using EditBox::EditBox;
    void onKeyTyped() override { ++typed; }
    int typed = 0;
};

class EditBoxTest : public GuiFixture {
protected:
    CountingEditBox* makeBox(WString* bound, int32_t maxLength) {
        auto* box = new CountingEditBox(0.0f, 0.0f, 0.0f, bound, maxLength, u"Name", u"");
        screen->addChild(box);
        return box;
    }
    // Types the UTF-8 text; the window's queue delivers one UTF-16 unit a frame, and a text
    // never has more units than bytes.
    void type(const std::string& utf8) {
        script().text(script().currentPass() + 1, utf8);
        for (size_t i = 0; i < utf8.size(); ++i) step();
    }
    void backspace() {
        script().keyDown(script().currentPass() + 1, plat::DIK_BACK);
        step();
        script().keyUp(script().currentPass() + 1, plat::DIK_BACK);
        step();
    }
};

} // namespace

TEST_F(EditBoxTest, TypingTable) {
    struct Case {
        const char* name;
        std::string typed;
        int backspaces; // after the typing
        std::u16string text;
        int keyTyped; // onKeyTyped calls
    } cases[] = {
        {"letters, digits and signs", "Ab9!_}", 0, u"Ab9!_}", 6},
        {"a blank is accepted", "a b", 0, u"a b", 3},
        {"tilde and backquote are refused", "a~`b", 0, u"ab", 4},
        {"the apostrophe is accepted", "it's", 0, u"it's", 4},
        {"a ninth character is refused", "abcdefghi", 0, u"abcdefgh", 9},
        {"Backspace takes the last one", "abc", 1, u"ab", 3},
        {"Backspace on empty text", "", 2, u"", 0},
        {"two-byte UTF-8: refused", "\xc3\xa9", 0, u"", 1},
        {"three-byte UTF-8: refused", "\xe2\x82\xac", 0, u"", 1},
        {"four-byte UTF-8 arrives as two units, both refused", "\xf0\x9f\x98\x80", 0, u"", 2},
        {"ASCII around a multi-byte letter", "a\xc3\xa9z", 0, u"az", 3},
    };
    screen->mouse = V3();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WString bound = u"";
        CountingEditBox* box = makeBox(&bound, 8);
        script().mouseMove(script().currentPass() + 1, wx(0), wy(0));
        step();
        ASSERT_TRUE(box->bHovered);
        type(c.typed);
        for (int i = 0; i < c.backspaces; ++i) backspace();
        EXPECT_EQ(box->text, c.text);
        EXPECT_EQ(bound, c.text);
        EXPECT_EQ(box->typed, c.keyTyped);
        box->destroy();
    }
}

TEST_F(EditBoxTest, AFullBoxTakesOneMoreAfterBackspace) {
    WString bound;
    CountingEditBox* box = makeBox(&bound, 8);
    box->bForceHover = true;
    type("abcdefgh");
    type("x");
    EXPECT_EQ(bound, u"abcdefgh");
    backspace();
    type("x");
    EXPECT_EQ(bound, u"abcdefgx");
}

TEST_F(EditBoxTest, OnlyAHoveredOrForcedAndEnabledBoxListens) {
    WString bound = u"keep";
    CountingEditBox* box = makeBox(&bound, 8);
    EXPECT_EQ(box->text, u"keep");
    script().mouseMove(0, wx(300), wy(200)); // off the box
    step();
    type("ab");
    EXPECT_EQ(bound, u"keep");
    EXPECT_FALSE(box->bCaretVisible);

    box->bForceHover = true;
    type("ab");
    EXPECT_EQ(bound, u"keepab");

    box->bDisabled = true;
    type("cd");
    EXPECT_EQ(bound, u"keepab");
    EXPECT_FALSE(box->bCaretVisible);
}

TEST_F(EditBoxTest, TheCaretBlinksEveryEighthOfASecond) {
    WString bound;
    CountingEditBox* box = makeBox(&bound, 8);
    box->bForceHover = true;
    step(0.0625);
    EXPECT_TRUE(box->bCaretVisible); // trunc(0.5) = 0
    for (bool visible : {false, false, true, true}) {
        step(0.0625);
        EXPECT_EQ(box->bCaretVisible, visible) << screen->time;
    }
}
