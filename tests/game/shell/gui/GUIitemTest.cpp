// The editor's GUI items: children standing in their parent's coordinates, disabled through
// an ancestor, the seven caption places, the button's event order, and the edit field's keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FatalTrap.h"
#include "GuiFixture.h"
#include "gui/GUIbutton.h"
#include "gui/GUIeditField.h"
#include "gui/GUIthemeMinimal.h"
#include "input/InputFocusManager.h"
#include "plat/KeyCodes.h"
#include "render/FrameSkin.h"

namespace {

// A panel that writes down what passes through it.
class JournalPanel : public QovBase {
public:
    explicit JournalPanel(std::vector<std::string>& lines) : lines_(lines) {}
    bool dispatchEventDown(QovEvent* e) override { return note("down", e); }
    bool dispatchEventUp(QovEvent* e) override { return note("up", e); }
    bool handleEvent(QovEvent* e) override { return note("handler", e); }

private:
    bool note(const char* where, QovEvent* e) {
        lines_.push_back(std::string(where) + " " + std::to_string(e->kind));
        return false;
    }
    std::vector<std::string>& lines_;
};

class GUIitemTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        theme = std::make_unique<GUIthemeMinimal>(fontNamed(u"fontTiny"));
    }
    void TearDown() override {
        theme.reset();
        GuiFixture::TearDown();
    }
    void key(int dik) {
        script().keyDown(script().currentPass() + 1, dik);
        step();
        script().keyUp(script().currentPass() + 1, dik);
        step();
    }
    void type(const std::string& utf8) {
        script().text(script().currentPass() + 1, utf8);
        for (size_t i = 0; i < utf8.size(); ++i) step();
    }
    std::unique_ptr<GUIthemeMinimal> theme;
};

} // namespace

TEST_F(GUIitemTest, ChildrenStandInTheirParentsCoordinatesAndShareItsDisabledState) {
    auto* parent = new GUIitem(theme.get(), 2);
    auto* child = new GUIitem(theme.get(), 2);
    screen->addChild(parent);
    parent->setSize(200, 100);
    EXPECT_EQ(parent->pSkin->width, 200.0f); // border 0
    child->setPosition(10.0f, 5.0f, 0.0f);
    parent->addItem(child);
    parent->setPosition(100.0f, 50.0f, 0.0f);
    V3 at;
    child->local2world(&at, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(at.x, 110.0f);
    EXPECT_FLOAT_EQ(at.y, 55.0f);

    parent->bIgnoreEvents = true;
    step();
    EXPECT_TRUE(child->isDisabled());
    EXPECT_EQ(child->captionColour, child->colourDisabled);
    draw();
    EXPECT_EQ(child->pSkin, child->frameDisabled);
    EXPECT_EQ(child->frameDisabled->source, texture(u"gui-minimal-generic")->skins[0].get());
    EXPECT_EQ(child->frameNormal->source, texture(u"gui-minimal-generic")->skins[1].get());
    EXPECT_EQ(child->frameFocused->source, texture(u"gui-minimal-generic")->skins[2].get());
}

TEST_F(GUIitemTest, CaptionPlacesAndTheEllipsisInside) {
    auto* item = new GUIitem(theme.get(), 2);
    screen->addChild(item);
    item->setSize(100, 10);
    const float w = 100.0f, g = 1.0f;
    struct Case {
        int32_t location;
        WString caption;
        float x;   // where the named edge stands
        char edge; // 'l', 'r' or 'c'
        float width;
    } cases[] = {
        {4, u"abc", -w / 2 - g, 'r', 18},
        {5, u"abc", 0, 'c', 18},
        {6, u"abc", w / 2 + g, 'l', 18},
        {8, u"abc", 0, 'c', 18},
        {-4, u"abc", g - w / 2, 'l', 18},
        {-6, u"abc", w / 2 - g, 'r', 18},
        {-8, u"abc", 0, 'c', 18},
        // 40 characters in 98 units: cut and ended in "...", no wider than the room.
        {-4, WString(40, u'x'), g - w / 2, 'l', 96},
        {4, WString(40, u'x'), -w / 2 - g, 'r', 240}, // outside: 9999 of room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        item->captionLocation = c.location;
        item->caption = c.caption;
        draw();
        const Drawn d = drawnWith(u"fontTiny");
        const float at = c.edge == 'r' ? d.right : c.edge == 'l' ? d.left : d.centreX();
        EXPECT_NEAR(at, c.x, 0.51f);
        EXPECT_NEAR(d.right - d.left, c.width, 0.01f);
    }
    item->captionLocation = 7;
    EXPECT_FATAL(draw(), u"Invalid caption location.");
}

TEST_F(GUIitemTest, AButtonTurnsAClickIntoAButtonPressedEventParentDownSelfParentUp) {
    std::vector<std::string> journal;
    auto* panel = new JournalPanel(journal);
    screen->addChild(panel);
    auto* button = new GUIbutton(theme.get(), 8);
    panel->addChild(button);
    button->eventHandler = panel;

    QovEvent click;
    click.kind = QovEvent::CLICK;
    click.source = click.target = button;
    click.manager = engine->pInputFocusManager.get();
    EXPECT_TRUE(deliverEvent(&click));
    EXPECT_EQ(journal, (std::vector<std::string>{"down 4", "down 10", "handler 10", "up 10"}));

    // Other kinds go to the handler; kind 10 reaching the button itself does too.
    journal.clear();
    QovEvent key;
    key.kind = QovEvent::KEY;
    key.target = button;
    deliverEvent(&key);
    EXPECT_EQ(journal, (std::vector<std::string>{"down 6", "handler 6", "up 6"}));
}

TEST_F(GUIitemTest, ARealClickOnAButtonPressesItAndADragDoesNot) {
    std::vector<std::string> journal;
    auto* panel = new JournalPanel(journal);
    screen->addChild(panel);
    auto* button = new GUIbutton(theme.get(), 8);
    button->setSize(100, 20);
    panel->addChild(button);
    button->eventHandler = panel;
    step();
    script().mouseMove(1, wx(0), wy(0));
    script().mouseButtonDown(2, wx(0), wy(0), 0);
    script().mouseButtonUp(4, wx(1), wy(0), 0);
    for (int i = 0; i < 6; ++i) step();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "handler 10"), journal.end());

    journal.clear();
    script().mouseMove(8, wx(0), wy(0));
    script().mouseButtonDown(9, wx(0), wy(0), 0);
    script().mouseMove(10, wx(5), wy(0));
    script().mouseButtonUp(11, wx(5), wy(0), 0);
    for (int i = 0; i < 6; ++i) step();
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "handler 10"), journal.end());
}

TEST_F(GUIitemTest, EditFieldKeyTable) {
    std::vector<std::string> journal;
    auto* panel = new JournalPanel(journal);
    screen->addChild(panel);
    auto* field = new GUIeditField(theme.get());
    panel->addChild(field);
    field->eventHandler = panel;
    WString bound = u"abc";
    field->boundText = &bound;
    EXPECT_EQ(field->captionLocation, -4);
    EXPECT_EQ(field->width, 100);
    EXPECT_EQ(field->height, 10);
    step();
    EXPECT_EQ(field->caption, u"abc");

    engine->pInputFocusManager->setFocus(field);
    EXPECT_TRUE(field->bEditing);
    EXPECT_EQ(field->cursor, 3);
    auto commits = [&] { return std::count(journal.begin(), journal.end(), std::string("handler 8")); };

    struct Step {
        const char* name;
        int dik; // 0: type `typed` instead
        const char* typed;
        std::u16string text;
        int cursor;
        std::u16string boundAfter;
        long commits;
        bool editing;
    } steps[] = {
        {"Right at the end", plat::DIK_RIGHT, "", u"abc", 3, u"abc", 0, true},
        {"Left", plat::DIK_LEFT, "", u"abc", 2, u"abc", 0, true},
        {"Left", plat::DIK_LEFT, "", u"abc", 1, u"abc", 0, true},
        {"Left", plat::DIK_LEFT, "", u"abc", 0, u"abc", 0, true},
        {"Left at 0", plat::DIK_LEFT, "", u"abc", 0, u"abc", 0, true},
        {"Backspace at 0", plat::DIK_BACK, "", u"abc", 0, u"abc", 0, true},
        {"tilde is inserted", 0, "~", u"~abc", 1, u"abc", 0, true},
        {"Right", plat::DIK_RIGHT, "", u"~abc", 2, u"abc", 0, true},
        {"Backspace", plat::DIK_BACK, "", u"~bc", 1, u"abc", 0, true},
        {"Escape restores and keeps editing", plat::DIK_ESCAPE, "", u"abc", 1, u"abc", 0, true},
        {"typed at the caret", 0, "x", u"axbc", 2, u"abc", 0, true},
        {"Enter commits", plat::DIK_RETURN, "", u"axbc", 2, u"axbc", 1, false},
        {"Tab commits", plat::DIK_TAB, "", u"axbc", 2, u"axbc", 2, false},
        {"numpad Enter commits", plat::DIK_NUMPADENTER, "", u"axbc", 2, u"axbc", 3, false},
        {"Delete commits the erase mark", plat::DIK_DELETE, "", u"\x0008", 1, u"\x0008", 4, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.dik)
            key(s.dik);
        else
            type(s.typed);
        EXPECT_EQ(field->text, s.text);
        EXPECT_EQ(field->cursor, s.cursor);
        EXPECT_EQ(bound, s.boundAfter);
        EXPECT_EQ(commits(), s.commits);
        EXPECT_EQ(field->bEditing, s.editing);
    }

    // Losing the focus commits too, and the focus events still reach the handler.
    bound = u"abc";
    step(); // an idle field mirrors its bound string
    engine->pInputFocusManager->setFocus(nullptr);
    engine->pInputFocusManager->setFocus(field);
    key(plat::DIK_ESCAPE);
    engine->pInputFocusManager->setFocus(nullptr);
    EXPECT_EQ(commits(), 6);
    EXPECT_EQ(bound, u"abc");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "handler 3"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "handler 2"), journal.end());
}

TEST_F(GUIitemTest, ALongTextShowsItsEndWithTheCaretAndAnEllipsis) {
    auto* field = new GUIeditField(theme.get());
    screen->addChild(field);
    WString bound(30, u'a');
    for (int i = 0; i < 30; ++i) bound[size_t(i)] = char16_t(u'a' + i % 26);
    field->boundText = &bound;
    step();
    engine->pInputFocusManager->setFocus(field);
    step(0.0625); // the screen clock at 0.125: the second caret glyph
    // 98 units of room hold 16 glyphs: the caption starts 8 before the caret.
    EXPECT_EQ(field->caption, u"..." + bound.substr(22) + u"\x0002");
    field->cursor = 5;
    step(0.0625);
    EXPECT_EQ(field->caption, bound.substr(0, 5) + u"\x0002" + bound.substr(5));
}
