// The text scroller: how a line and a title are laid out (layers, columns, right-to-left
// swap), and how the roll fades lines in and out by their height and drops them at the top.
#include <gtest/gtest.h>

#include <cmath>

#include "FrontSceneFixture.h"
#include "TestServices.h"
#include "camera/Camera.h"
#include "font/FontQuad.h"
#include "graphics/QovGraphics.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "persistence/GameConfigurationRecord.h"
#include "screens/ContextTextScroller.h"
#include "services/GameServices.h"
#include "text/TextRenderable.h"

namespace {

class ContextTextScrollerTest : public FrontSceneFixture {
protected:
    void SetUp() override {
        FrontSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        font(u"fontLarge");
        configuration.detailLevel = 1;
        services.config = &configuration;
        services.fonts[FONT_MEDIUM] = fontNamed(u"fontMedium");
        services.fonts[FONT_LARGE] = fontNamed(u"fontLarge");
    }
    void TearDown() override { FrontSceneFixture::TearDown(); }

    static std::vector<TextRenderable*> lines(ContextTextScroller& scroller) {
        std::vector<TextRenderable*> out;
        for (BasicLink* node = scroller.content->firstChild; node; node = node->next)
            out.push_back(static_cast<TextRenderable*>(node));
        return out;
    }

    GameConfigurationRecord configuration{};
    TestServices services;
};

} // namespace

TEST_F(ContextTextScrollerTest, StartsBelowTheScreenAndSeesTheTextPlaneFromBelow) {
    ContextTextScroller scroller;
    EXPECT_TRUE(scroller.deleteOnPop);
    EXPECT_FLOAT_EQ(scroller.cursor, 32.0f - 240.0f);
    EXPECT_FLOAT_EQ(scroller.camera->position.y, -240.0f);
    EXPECT_FLOAT_EQ(scroller.camera->target.y, 0.0f);
    EXPECT_EQ(scroller.firstChild, scroller.content);
    EXPECT_FLOAT_EQ(scroller.velocity.y, 20.0f);
}

TEST_F(ContextTextScrollerTest, LinesAndTitlesAreLaidOutInLayersAndColumns) {
    // The medium test font is 10 high with glyphs 6 wide and blanks 4 wide.
    struct Case {
        const char16_t* left;
        const char16_t* right;
        int detail;
        bool rightToLeft;
        size_t layers;
        const char16_t* text;
        float x;
        uint32_t flags;
    } cases[] = {
        {u"", u"", 1, false, 2, u"", 0.0f, 5},
        {u"Role", u"", 0, false, 1, u"Role", 0.0f, 4},
        {u"Role", u"", 1, true, 2, u"Role", 0.0f, 4},
        {u"Role", u"Name", 1, false, 2, u"Role      Name", -36.0f, 18},
        {u"Role", u" ", 0, false, 1, u"Role       ", -36.0f, 18},
        {u"Role", u"Names", 1, true, 2, u"Names      Role", -42.0f, 18},
    };
    for (const Case& c : cases) {
        configuration.detailLevel = c.detail;
        engine->pLanguage->rightToLeft = c.rightToLeft ? 1 : 0;
        ContextTextScroller scroller;
        const float y = scroller.cursor;
        scroller.addLine(c.left, c.right);
        const auto made = lines(scroller);
        ASSERT_EQ(made.size(), c.layers) << testUtf8(c.left) << "|" << testUtf8(c.right);
        const TextRenderable& front = *made.back();
        EXPECT_EQ(front.text, WString(c.text));
        EXPECT_FLOAT_EQ(front.position.x, c.x) << testUtf8(c.text);
        EXPECT_FLOAT_EQ(front.position.y, y);
        EXPECT_EQ(front.position.z, 0.0f);
        EXPECT_EQ(front.flags, c.flags);
        EXPECT_EQ(front.color, 0xffffffffu);
        EXPECT_FALSE(front.bShadow);
        if (c.layers == 2) {
            EXPECT_EQ(made[0]->color, 0xff808080u);
            EXPECT_EQ(made[0]->position.z, 5.0f);
            EXPECT_FALSE(made[0]->bShadow);
        }
        EXPECT_FLOAT_EQ(scroller.cursor, y - 1.15f * 10.0f);
    }
    engine->pLanguage->rightToLeft = 0;

    configuration.detailLevel = 0;
    ContextTextScroller scroller;
    scroller.addTitle(u"Title");
    const auto title = lines(scroller);
    ASSERT_EQ(title.size(), 3u);
    const uint32_t colours[] = {0xffc0c0c0u, 0xff808080u, 0xffffffffu};
    const float depths[] = {10.0f, 5.0f, 0.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(title[i]->color, colours[i]);
        EXPECT_EQ(title[i]->position.z, depths[i]);
        EXPECT_EQ(title[i]->flags, 5u);
        EXPECT_EQ(title[i]->font, fontNamed(u"fontLarge"));
        EXPECT_EQ(title[i]->bShadow, i < 2);
    }
}

TEST_F(ContextTextScrollerTest, ALineFadesInAboveTheBottomFadesOutBelowTheTopAndIsDroppedPastIt) {
    // The view at depth 0 runs from y = -240 to 240: hidden up to -208, opaque from -80 to
    // 112, hidden again from 240 on, dropped beyond 304.
    struct Case {
        float y; // after the roll
        uint32_t alpha;
        bool deleted;
    } cases[] = {{-300.0f, 0, false}, {-208.0f, 0, false},  {-144.0f, 128, false}, {-80.0f, 255, false},
                 {0.0f, 255, false},  {112.0f, 255, false}, {176.0f, 128, false},  {240.0f, 0, false},
                 {304.0f, 0, false},  {305.0f, 0, true}};
    configuration.detailLevel = 0;
    for (const Case& c : cases) {
        ContextTextScroller scroller;
        scroller.addLine(u"Line", u"");
        TextRenderable* line = lines(scroller)[0];
        line->position.y = c.y - 20.0f * 0.5f;
        scroller.tickContents(1.0, 0.5);
        EXPECT_FLOAT_EQ(line->position.y, c.y);
        EXPECT_EQ(line->color >> 24, c.alpha) << c.y;
        EXPECT_EQ(line->bHidden, c.alpha == 0) << c.y;
        EXPECT_EQ(line->bDeleted, c.deleted) << c.y;
        if (c.deleted) {
            scroller.tickContents(1.5, 0.0);
            EXPECT_EQ(scroller.content->firstChild, nullptr) << "the roll is over";
        }
    }
}

TEST_F(ContextTextScrollerTest, TheCreditsStartWithTheTitleAndEndWithTheLastTester) {
    engine->pLanguage->setLanguage(0);
    configuration.detailLevel = 0;
    ContextTextScroller scroller;
    scroller.addCredits();
    const auto made = lines(scroller);
    ASSERT_GT(made.size(), 180u);
    EXPECT_EQ(made[2]->text, WString(engine->pLanguage->get(TXT_TARVOLIN)));
    EXPECT_EQ(made[2]->font, fontNamed(u"fontLarge"));
    const WString last = made.back()->text;
    const WString tester = engine->pLanguage->get(TXT_CREDITS10B172);
    ASSERT_GE(last.size(), tester.size());
    EXPECT_EQ(last.substr(last.size() - tester.size()), tester);
}

// The intro's longest lines are wider than an 800 x 480 screen in the program's font: a
// centred line wider than 0.9 of the screen's width is broken at its spaces into centred
// lines that fit, in order, each with its layers, one below the other.
TEST_F(ContextTextScrollerTest, ACentredLineWiderThanTheScreenWrapsIntoLinesThatFitAt800By480) {
    ASSERT_EQ(engine->pQovGraphics->screenWidth, 800);
    FontQuad* font = fontNamed(u"fontMedium");
    // Words of 8 glyphs and a blank: 52 units each, so 20 of them are 1036 units wide.
    WString words;
    for (int i = 0; i < 20; ++i) words += WString(i ? u" " : u"") + u"colonies";
    ASSERT_GT(font->measureText(false, nullptr, 0, words).width, 800.0f);
    configuration.detailLevel = 1;
    ContextTextScroller scroller;
    const float y = scroller.cursor;
    scroller.addLine(words, u"");
    const auto made = lines(scroller);
    ASSERT_EQ(made.size(), 4u) << "two lines of two layers";
    WString joined;
    for (size_t i = 1; i < made.size(); i += 2) {
        const TextRenderable& line = *made[i];
        EXPECT_LE(font->measureText(false, nullptr, 0, line.text).width, 720.0f);
        EXPECT_EQ(line.flags, 4u) << "centred";
        EXPECT_FLOAT_EQ(line.position.y, y - float(i / 2) * 1.15f * 10.0f);
        EXPECT_EQ(made[i - 1]->text, line.text) << "its shadow layer";
        joined += (joined.empty() ? u"" : u" ") + line.text;
    }
    EXPECT_EQ(joined, words);
    EXPECT_FLOAT_EQ(scroller.cursor, y - 2.0f * 1.15f * 10.0f);

    ContextTextScroller fits;
    fits.addLine(u"which leaves exactly one spaceship between the hens and the colonies.", u"");
    EXPECT_EQ(lines(fits).size(), 2u) << "a line that fits stays one line";
}
