// The on-screen message log: capacity, wrapping, the fade after the last message, the line
// order upwards and downwards, the log line, and text from peers with broken markup.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "base/Format.h"
#include "font/FontQuad.h"
#include "gui/MessageViewer.h"
#include "net/NetHost.h"

namespace {

class MessageViewerTest : public GuiFixture {
protected:
    MessageViewer* makeViewer() {
        auto* viewer = new MessageViewer();
        screen->addChild(viewer);
        return viewer;
    }
    void at(double seconds) { engine->timer.globalClock = seconds; }
    std::vector<WString> lines(const MessageViewer* v) {
        return std::vector<WString>(v->lines.begin(), v->lines.end());
    }
};

} // namespace

TEST_F(MessageViewerTest, KeepsTheNewestNineLinesAndWrapsLongMessages) {
    MessageViewer* viewer = makeViewer();
    EXPECT_EQ(viewer->wrapWidth, 790);
    EXPECT_EQ(viewer->lineStep, -float(fontNamed(u"fontMedium")->fontHeight));
    for (int i = 1; i <= 12; ++i) viewer->addMessage(formatString(u"line %d", i));
    ASSERT_EQ(viewer->lines.size(), 9u);
    EXPECT_EQ(viewer->lines.front(), u"line 4");
    EXPECT_EQ(viewer->lines.back(), u"line 12");
    const std::vector<std::string> log = unstampedLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "MessageViewer::addMessage(): > line 12"), log.end());

    // Glyphs are 6 wide: 60 units hold ten characters a line.
    viewer->wrapWidth = 60;
    viewer->capacity = 3;
    viewer->addMessage(u"aaaa bbbb cccc dddd eeee");
    // Three lines, each counted against the capacity: the older messages are gone.
    EXPECT_EQ(lines(viewer), (std::vector<WString>{u"aaaa bbbb", u"cccc dddd", u"eeee"}));
}

TEST_F(MessageViewerTest, FadesOutOverTheLastSecondOfItsDurationAndANewMessageRestoresIt) {
    MessageViewer* viewer = makeViewer();
    viewer->fadeDuration = 5.0;
    at(10.0);
    viewer->addMessage(u"hello");
    const struct {
        double time;
        float opacity;
    } cases[] = {{10.0, 1.0f}, {14.0, 1.0f}, {14.5, 0.5f}, {15.0, 0.0f}, {20.0, 0.0f}};
    for (const auto& c : cases) {
        at(c.time);
        viewer->tick(0.0, 0.0);
        EXPECT_FLOAT_EQ(viewer->opacity, c.opacity) << c.time;
    }
    draw();
    EXPECT_EQ(drawnWith(u"fontMedium").draws, 0);
    viewer->addMessage(u"again");
    viewer->tick(0.0, 0.0);
    EXPECT_EQ(viewer->opacity, 1.0f);
    EXPECT_EQ(lines(viewer), std::vector<WString>{u"again"}) << "a faded line came back with the new one";
    at(21.0);
    viewer->addMessage(u"still shown");
    EXPECT_EQ(lines(viewer), (std::vector<WString>{u"again", u"still shown"}));

    viewer->fadeDuration = 0.0;
    at(100.0);
    viewer->tick(0.0, 0.0);
    EXPECT_EQ(viewer->opacity, 1.0f);
}

// The in-game notices keep to the screen's bottom corner, beside the HUD's bottom message line
// (the out-of-lives tip), which takes the width between the two corners: neither covers the
// other, whatever a notice says. A player's name of one word as long as names go is cut
// between its letters.
TEST_F(MessageViewerTest, TheInGameNoticesKeepToTheCornerBesideTheBottomLine) {
    auto* list = MessageViewer::newInGameList(800.0f, 480.0f);
    screen->addChild(list);
    list->capacity = 20;
    list->addMessage(u"Connected to 127.0.0.1:33926");
    list->addMessage(u"Player 'Bob' joined.");
    const WString name = u"Featherstonehaugh-Cholmondeley-3";
    ASSERT_EQ(name.size(), size_t(NetHost::kMaxNameLength));
    list->addMessage(u"Player '" + name + u"' joined.");
    FontQuad* font = list->font;
    WString shown;
    for (const WString& line : list->lines) {
        EXPECT_LE(font->measureText(false, nullptr, 0, line).width, float(MessageViewer::kInGameCornerWidth))
            << testUtf8(line);
        shown += line;
    }
    EXPECT_NE(shown.find(u"'Featherstonehaugh-Chol"), WString::npos) << "every letter shown once, in order";
    EXPECT_NE(shown.find(u"mondeley-3'"), WString::npos);
    EXPECT_GE(list->lines.size(), 5u);
}

// The list keeps whole messages: a wrapped one that takes more lines than the list holds is
// shown whole, and older ones go whole, the oldest first, never cut to their tails. The lines
// of the newest message are drawn in one bright shade, those of the older ones dimmed.
TEST_F(MessageViewerTest, KeepsWholeMessagesAndDrawsTheLinesOfOneInOneShade) {
    MessageViewer* viewer = makeViewer();
    viewer->wrapWidth = 60; // ten characters of 6 units
    viewer->capacity = 4;
    viewer->bDimOlderLines = true;
    viewer->addMessage(u"one");
    viewer->addMessage(u"aaaa bbbb cccc");
    EXPECT_EQ(lines(viewer), (std::vector<WString>{u"one", u"aaaa bbbb", u"cccc"}));
    viewer->addMessage(u"dddd eeee ffff");
    // Two lines fit beside the newest, but the first message's one had to go first.
    EXPECT_EQ(lines(viewer), (std::vector<WString>{u"aaaa bbbb", u"cccc", u"dddd eeee", u"ffff"}));
    viewer->addMessage(u"1111 2222 3333 4444 5555 6666 7777 8888 9999");
    EXPECT_EQ(lines(viewer), (std::vector<WString>{u"1111 2222", u"3333 4444", u"5555 6666", u"7777 8888", u"9999"}))
        << "the newest message whole, however long";
    viewer->addMessage(u"new");
    EXPECT_EQ(lines(viewer), std::vector<WString>{u"new"}) << "the long one went whole";

    viewer->addMessage(u"gggg hhhh iiii");
    viewer->tick(0.0, 0.0);
    const std::vector<DrawnText> drawn = textsDrawnBy([&] { draw(); });
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].colour, drawn[2].colour) << "one message, one shade";
    EXPECT_NE(drawn[0].colour, drawn[1].colour) << "the older message dimmed";
    EXPECT_EQ(drawn[2].colour, viewer->colour);
}

// Each line of a list is drawn on its own: one that goes on in a colour of the message's
// markup starts with it again, also where a long word is cut.
TEST_F(MessageViewerTest, AWrappedLineKeepsTheColourItGoesOnIn) {
    MessageViewer* viewer = makeViewer();
    viewer->wrapWidth = 60; // ten characters of 6 units
    viewer->addMessage(u"\x1E{ff0000}aaaa bbbb cccc \x1E{000001}dd");
    viewer->addMessage(u"\x1E{00ff00}abcdefghijklmnop");
    EXPECT_EQ(lines(viewer), (std::vector<WString>{u"\x1E{ff0000}aaaa bbbb", u"\x1E{ff0000}cccc \x1E{000001}dd",
                                                   u"\x1E{00ff00}abcdefghij", u"\x1E{00ff00}klmnop"}));
}

TEST_F(MessageViewerTest, AViewerNotTickedYetDrawsNothing) {
    MessageViewer* viewer = makeViewer();
    viewer->addMessage(u"early");
    draw();
    EXPECT_EQ(drawnWith(u"fontMedium").draws, 0);
}

TEST_F(MessageViewerTest, LinesRunDownFromThePositionOrGrowUpwardsToIt) {
    MessageViewer* viewer = makeViewer();
    viewer->position = V3(0.0f, 100.0f, 0.0f);
    viewer->lineStep = -20.0f;
    viewer->alignment = 4 | 32; // standing on the point
    viewer->addMessage(u"a");
    viewer->addMessage(u"b");
    viewer->addMessage(u"c");
    viewer->tick(0.0, 0.0);
    draw();
    Drawn d = drawnWith(u"fontMedium");
    EXPECT_NEAR(d.top, 100.0f + 10.0f, 1.01f); // the oldest line on the position
    EXPECT_NEAR(d.bottom, 100.0f - 40.0f, 1.01f);

    viewer->bGrowUpwards = true;
    draw();
    d = drawnWith(u"fontMedium");
    EXPECT_NEAR(d.bottom, 100.0f, 1.01f); // the newest line on the position
    EXPECT_NEAR(d.top, 100.0f + 40.0f + 10.0f, 1.01f);

    viewer->bHidden = true;
    draw();
    EXPECT_EQ(drawnWith(u"fontMedium").draws, 0);
}

TEST_F(MessageViewerTest, PeerTextWithBrokenMarkupIsShownPlainInsteadOfEndingTheProgram) {
    MessageViewer* viewer = makeViewer();
    const WString cases[] = {
        u"bad \x1E{zz} code",
        u"cut \x1E{ff",
        u"ends with a marker \x1E",
        u"bell \x07 and \x1E{00ff00}colour",
    };
    for (const WString& text : cases) viewer->addMessage(text);
    EXPECT_EQ(lines(viewer),
              (std::vector<WString>{u"bad {zz} code", u"cut {ff", u"ends with a marker ", u"bell  and colour"}));
    viewer->tick(0.0, 0.0);
    draw();

    // Whole codes of the program's own texts keep their colours.
    viewer->addMessage(u"\x1E{ff0000}red\x1E{000001} plain");
    EXPECT_EQ(viewer->lines.back(), u"\x1E{ff0000}red\x1E{000001} plain");
}
