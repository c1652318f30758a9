// The high-score screens on the game object's stack: the table's rows as drawn (names from
// the configuration, "..." for none, the won mark, the thousands separator, the pulsing
// newest row, mirrored columns right to left) and the reset through the options screen.
#include <gtest/gtest.h>

#include <vector>

#include "FrontendFixture.h"
#include "font/FontQuad.h"
#include "frontend/ContextHighscoreOptions.h"
#include "frontend/ContextHighscores.h"
#include "gui/MenuButton.h"
#include "language/TextIds.h"
#include "services/GameServices.h"

namespace {

class ContextHighscoresTest : public FrontendFixture {
protected:
    // The texts one frame draws.
    std::vector<DrawnText> drawnTexts() {
        return textsDrawnBy([this] { frame(); });
    }
    static const DrawnText* find(const std::vector<DrawnText>& drawn, float x, float y) {
        for (const DrawnText& d : drawn)
            if (d.x == x && d.y == y) return &d;
        return nullptr;
    }
    void prepareTable() {
        GameConfigurationRecord& config = global->config;
        config.resetHighscoreTable();
        storeUtf8Field(config.highscores[0].name, sizeof config.highscores[0].name, u"Zoë");
        config.highscores[0].score = 1234567;
        config.highscores[0].wave = ContextHighscores::kWaveWon;
        // A name with colour markup, as a damaged or hostile file could hold.
        storeUtf8Field(config.highscores[1].name, sizeof config.highscores[1].name, u"\x1e{ff0000}Red\x1e{12");
        config.highscores[1].score = 99;
        global->lastHighscoreIndex = 1;
    }
};

TEST_F(ContextHighscoresTest, TheTableShowsNamesWavesAndScoresWithTheNewestRowPulsing) {
    prepareTable();
    auto* screen = open(new ContextHighscores());
    ASSERT_EQ(top(), screen);
    const std::vector<DrawnText> drawn = drawnTexts();

    const DrawnText* name0 = find(drawn, -250.0f, 150.0f);
    ASSERT_TRUE(name0);
    EXPECT_EQ(name0->text, u"Zoë");
    EXPECT_TRUE(name0->flags & TEXT_GDI);
    EXPECT_EQ(name0->colour, 0xffffffffu);
    EXPECT_EQ(find(drawn, 100.0f, 150.0f)->text, GameServices::text(TXT_HIGHSCOREWON));
    EXPECT_EQ(find(drawn, 250.0f, 150.0f)->text, u"1,234,567");
    EXPECT_EQ(find(drawn, 250.0f, 150.0f)->flags & TEXT_RIGHT, TEXT_RIGHT);

    const DrawnText* name1 = find(drawn, -250.0f, 120.0f);
    ASSERT_TRUE(name1);
    EXPECT_EQ(name1->text, u"Red{12") << "the markup is dropped, a cut code's characters stay";
    EXPECT_EQ(name1->colour, screen->highlightColour);
    EXPECT_NE(name1->colour, 0xffffffffu);
    EXPECT_EQ(find(drawn, 100.0f, 120.0f)->text, u"9");
    EXPECT_EQ(find(drawn, 100.0f, 120.0f)->colour, screen->highlightColour);

    const DrawnText* name9 = find(drawn, -250.0f, 150.0f - 270.0f);
    ASSERT_TRUE(name9);
    EXPECT_EQ(name9->text, u"...");
    EXPECT_EQ(find(drawn, 250.0f, -120.0f)->text, u"10,000");

    // The newest row moves between the two greens.
    std::vector<uint32_t> seen;
    for (int i = 0; i < 4; ++i) {
        frame();
        seen.push_back(screen->highlightColour);
        EXPECT_EQ(screen->highlightColour & 0xff00ff00u, 0xff00ff00u) << std::hex << screen->highlightColour;
    }
    EXPECT_NE(seen.front(), seen.back());
}

TEST_F(ContextHighscoresTest, RightToLeftMirrorsTheColumns) {
    prepareTable();
    engine->pLanguage->rightToLeft = 1;
    open(new ContextHighscores());
    const std::vector<DrawnText> drawn = drawnTexts();
    engine->pLanguage->rightToLeft = 0;
    ASSERT_TRUE(find(drawn, 250.0f, 150.0f));
    EXPECT_EQ(find(drawn, 250.0f, 150.0f)->text, u"Zoë");
    EXPECT_EQ(find(drawn, 250.0f, 150.0f)->flags & TEXT_RIGHT, TEXT_RIGHT) << "the leading side is the right";
    EXPECT_EQ(find(drawn, -250.0f, 150.0f)->text, u"1,234,567");
    EXPECT_EQ(find(drawn, -100.0f, 150.0f)->flags & TEXT_RIGHT, TEXT_RIGHT);
}

TEST_F(ContextHighscoresTest, TheOptionsResetTheTableOnlyAfterYes) {
    prepareTable();
    auto* screen = open(new ContextHighscores());
    clickAt(screen->optionsButton->position);
    auto* options = dynamic_cast<ContextHighscoreOptions*>(top());
    ASSERT_TRUE(options);

    clickAt(options->resetButton->position);
    answer(1);
    EXPECT_EQ(top(), options);
    EXPECT_EQ(global->config.highscores[0].score, 1234567);
    EXPECT_EQ(global->lastHighscoreIndex, 1);

    clickAt(options->resetButton->position);
    answer(0);
    EXPECT_EQ(top(), options);
    for (int i = 0; i < GameConfigurationRecord::HIGHSCORE_COUNT; ++i) {
        EXPECT_EQ(global->config.highscores[i].score, 100000 - 10000 * i);
        EXPECT_EQ(global->config.highscores[i].wave, 10 - i);
        EXPECT_EQ(global->config.highscores[i].name[0], 0);
    }
    EXPECT_EQ(global->lastHighscoreIndex, -1);

    // Back on the table, the reset rows show.
    options->closing = true;
    frame();
    ASSERT_EQ(top(), screen);
    const std::vector<DrawnText> drawn = drawnTexts();
    ASSERT_TRUE(find(drawn, -250.0f, 150.0f));
    EXPECT_EQ(find(drawn, -250.0f, 150.0f)->text, u"...");
    EXPECT_EQ(find(drawn, -250.0f, 150.0f)->colour, 0xffffffffu);
    EXPECT_EQ(find(drawn, 250.0f, 150.0f)->text, u"100,000");
}

} // namespace
