// The head-up display's layout, notices, score roll-up, gauges and scoreboard names, and the
// HUD of a running solo game whose player has no ship yet.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GlyphFontFixture.h"
#include "PlayFixture.h"
#include "hud/ContextHud.h"
#include "hud/DestructionEntry.h"
#include "render/Renderable.h"
#include "util/ColorBlend.h"

namespace {

struct LayoutRow {
    const char* what;
    int32_t width, height;
    bool secondLocal;
    int32_t direction, gameType, firingMethod;
    int32_t side;
    V3 pause, missile, fire;
};

TEST(ContextHudLayoutTest, SideByRoleReadingDirectionAndFiringMethodAndTouchCentres) {
    const LayoutRow rows[] = {
        {"first player, left to right", 800, 480, false, 1, 0, 0, -1, {200, 210, 0}, {370, 210, 0}, {370, -210, 0}},
        {"second local player", 800, 480, true, 1, 1, 0, 1, {-200, 180, 0}, {-370, 180, 0}, {-370, -180, 0}},
        {"right to left", 800, 480, false, -1, 0, 0, 1, {-200, 210, 0}, {-370, 210, 0}, {-370, -210, 0}},
        {"fire button left, local game", 800, 480, false, 1, 0, 1, 1, {-200, 210, 0}, {-370, 210, 0}, {-370, -210, 0}},
        {"fire button right, local game", 800, 480, false, 1, 0, 2, -1, {200, 210, 0}, {370, 210, 0}, {370, -210, 0}},
        {"fire button right, two players", 800, 480, false, 1, 1, 2, 1, {-200, 180, 0}, {-370, 180, 0}, {-370, -180, 0}},
        {"fire button left, two players", 800, 480, false, 1, 1, 1, -1, {200, 180, 0}, {370, 180, 0}, {370, -180, 0}},
        {"odd sizes divide as integers", 802, 481, false, 1, 2, 0, -1, {200, 210, 0}, {371, 210, 0}, {371, -210, 0}},
    };
    for (const LayoutRow& row : rows) {
        SCOPED_TRACE(row.what);
        const ContextHud::Layout l = ContextHud::computeLayout(row.width, row.height, row.secondLocal, row.direction,
                                                               row.gameType, row.firingMethod);
        EXPECT_EQ(l.side, row.side);
        for (auto [got, want] : {std::pair{l.pause, row.pause}, {l.missile, row.missile}, {l.fire, row.fire}}) {
            EXPECT_FLOAT_EQ(got.x, want.x);
            EXPECT_FLOAT_EQ(got.y, want.y);
        }
        // The panels and bars hang at the side's edge; the number of the destruction meter
        // reads towards the screen's centre.
        EXPECT_FLOAT_EQ(l.heatBars.x, float((row.width * row.side) / 2 - 168 * row.side));
        EXPECT_FLOAT_EQ(l.heatBars.y, float(row.height / 2 - 16));
        EXPECT_FLOAT_EQ(l.destructionBar.x, float((row.width / 2 - 10) * row.side));
        EXPECT_EQ(l.destructionTextFlags, row.side < 0 ? 18u : 24u);
    }
}

TEST(ContextHudLayoutTest, BuildingTheHudPublishesTheTouchCentres) {
    PlayerInfo::touchButtonCentre[0][0] = PlayerInfo::touchButtonCentre[2][1] = 0.0f;
    ContextHud hud;
    EXPECT_EQ(hud.side, -1) << "no role, left to right, no touch firing: the left side";
    EXPECT_FLOAT_EQ(PlayerInfo::touchButtonCentre[0][0], float(hud.screenWidth / 4)) << "pause";
    EXPECT_FLOAT_EQ(PlayerInfo::touchButtonCentre[2][1], float(30 - hud.screenHeight / 2)) << "fire";
    EXPECT_FLOAT_EQ(hud.heatBars[4]->scale.x, 1.0f) << "mirrored away from the side";
}

// Plain renderables stand for the bonus notices: the HUD places them by their anchor.
TEST(ContextHudNoticeTest, FiveArePlacedAndTheOldestLeavesAfterASecondAndThirtyPixels) {
    ContextHud hud;
    std::vector<Renderable*> shown;
    for (int i = 0; i < 7; ++i) {
        shown.push_back(new Renderable());
        hud.notices.addChild(shown.back());
    }
    const double dt = 0.05;
    double t = 0.0;
    auto frame = [&] { hud.tickNotices(t += dt, dt); };
    frame();
    const float x = float((hud.screenWidth * hud.side) / 2), top = float(hud.screenHeight / 2) - 50.0f;
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(shown[size_t(i)]->position.x, x);
        EXPECT_FLOAT_EQ(shown[size_t(i)]->position.y, top - 30.0f * float(i));
        EXPECT_GT(shown[size_t(i)]->timeInState, 0.0) << "ticked";
    }
    EXPECT_EQ(shown[5]->timeInState, 0.0) << "the sixth waits";
    int frames = 1;
    while (hud.notices.countChildren() == 7 && frames < 200) {
        frame();
        ++frames;
        if (hud.noticeScroll > 0.0f && hud.noticeScroll < 30.0f) {
            EXPECT_FLOAT_EQ(shown[0]->position.y, top + std::trunc(hud.noticeScroll - float(dt) * 30.0f));
        }
    }
    // Shown for a second (21 frames past 1.0 s), then 30 pixels at 30 a second.
    EXPECT_NEAR(frames * dt, 2.1, 0.11);
    EXPECT_EQ(hud.notices.firstChild, shown[1]);
    EXPECT_FLOAT_EQ(hud.noticeScroll, 0.0f);
    frame();
    EXPECT_FLOAT_EQ(shown[1]->position.y, top);
    EXPECT_GT(shown[5]->timeInState, 0.0) << "the sixth now shows";
    EXPECT_EQ(shown[6]->timeInState, 0.0);
}

TEST(ContextHudScoreTest, RollUpReachesTheScoreInAboutEightTenthsOfASecondAndNeverExceedsIt) {
    ContextHud hud;
    const double dt = 0.05;
    int32_t previous = 0;
    double reachedAt = -1.0;
    for (int i = 1; i <= 30; ++i) {
        hud.tickScoreRollUp(10000, i * dt, dt);
        const int32_t shown = hud.shownScore(10000);
        EXPECT_LE(shown, 10000);
        EXPECT_GE(shown, previous);
        previous = shown;
        if (shown == 10000 && reachedAt < 0.0) reachedAt = i * dt;
    }
    EXPECT_NEAR(reachedAt, 0.8, 0.051);
    EXPECT_FLOAT_EQ(hud.displayedScore.target, 10003.0f) << "aims past the score";
    // The same target every frame does not restart the roll-up; a lower score is shown at once.
    hud.tickScoreRollUp(10000, 2.0, dt);
    EXPECT_FLOAT_EQ(hud.displayedScore.progress, 1.0f);
    EXPECT_EQ(hud.shownScore(500), 500);
    // A score at the top of its range rolls up without wrapping.
    hud.tickScoreRollUp(INT32_MAX, 2.05, dt);
    EXPECT_GT(hud.displayedScore.target, 2.0e9f);
    EXPECT_LE(hud.shownScore(INT32_MAX), INT32_MAX);
}

TEST(ContextHudGaugeTest, HeatLayersFillInStaggeredStepsAndGreyWhenOverheated) {
    ContextHud hud;
    struct Row {
        float reserve;
        float layers[5];
    } rows[] = {
        {1.0f, {0, 0, 0, 0, 0}},
        {0.5f, {0.5208333f, 0.4597701f, 0.3846154f, 0.2898551f, 0.1666667f}},
        {0.04f, {1.0f, 0.9885057f, 0.9743590f, 0.9565217f, 0.9333333f}},
        {0.0f, {1, 1, 1, 1, 1}},
    };
    for (const Row& row : rows) {
        hud.updateHeatGauge(row.reserve, false);
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(hud.heatBars[i]->progress, row.layers[i], 1e-4) << "reserve " << row.reserve << " layer " << i;
            EXPECT_EQ(hud.heatBars[i]->color, 0xFFFFFFFFu);
        }
    }
    hud.updateHeatGauge(0.0f, true);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(hud.heatBars[i]->color, 0xFF808080u);
}

TEST(ContextHudGaugeTest, OverheatBeepSoundsOncePerClimbPast85PercentAfterCoolingBelow70) {
    ContextHud hud;
    // Heat 60 %, 90 %, 90 %, 75 %, 90 %, 65 %, 90 %, then a HUD that starts above 85 %.
    const struct {
        float reserve;
        bool beep;
    } steps[] = {{0.4f, false}, {0.1f, true}, {0.1f, false}, {0.25f, false},
                 {0.1f, false}, {0.35f, false}, {0.1f, true}};
    for (const auto& step : steps) EXPECT_EQ(hud.updateOverheatWarning(step.reserve), step.beep) << step.reserve;
    ContextHud hot;
    EXPECT_TRUE(hot.updateOverheatWarning(0.05f));
}

TEST(ContextHudGaugeTest, DestructionMeterShowsFourTimesTheLastQuarterSecondsDamage) {
    ContextHud hud;
    ASSERT_EQ(hud.side, -1);
    hud.dt = 0.05;
    auto frame = [&](float damage) {
        hud.time += hud.dt;
        hud.updateDestructionMeter(damage);
    };
    frame(1000.0f);
    EXPECT_EQ(hud.destructionText->text, WString(u"\x0004") + u"4000") << "the symbol before the number";
    EXPECT_NEAR(hud.destructionBar->progress, 4000.0f / 8000.0f + 0.025f, 1e-5);
    EXPECT_EQ(hud.destructionText->color, interpolateColor(0xFF004080u, 0xFF00FFFFu, 0.525f));
    for (int i = 0; i < 4; ++i) frame(0.0f); // 0.2 s later
    EXPECT_EQ(hud.destructionText->text, WString(u"\x0004") + u"4000");
    EXPECT_NEAR(hud.destructionBar->progress, 0.525f, 1e-5) << "held while the hit is in the window";
    frame(0.0f);
    frame(0.0f); // 0.3 s after the hit
    EXPECT_TRUE(hud.destructionText->text.empty());
    EXPECT_EQ(hud.destructionEntries.countChildren(), 0);
    for (int i = 0; i < 5; ++i) frame(0.0f);
    EXPECT_NEAR(hud.destructionBar->progress, 0.025f, 1e-5) << "the bar's floor";
    // 2000 damage within the window fills the bar.
    frame(1200.0f);
    frame(800.0f);
    EXPECT_FLOAT_EQ(hud.destructionBar->progress, 1.0f);
}

class ContextHudNameTest : public GlyphFontFixture {};

TEST_F(ContextHudNameTest, ScoreboardNamesAreClippedTo128PixelsWithDots) {
    FontQuad* font = asciiFont();
    const WString shortName = u"Rax";
    EXPECT_EQ(ContextHud::clipName(font, shortName, 128.0f), shortName);
    const WString longName = u"Abcdefghijklmnopqrstuvwxyz0123";
    ASSERT_GT(font->measureText(false, nullptr, 0, longName).width, 128.0f);
    const WString clipped = ContextHud::clipName(font, longName, 128.0f);
    ASSERT_GE(clipped.size(), 4u);
    ASSERT_EQ(clipped.substr(clipped.size() - 3), u"...");
    const WString kept = clipped.substr(0, clipped.size() - 3);
    EXPECT_EQ(longName.substr(0, kept.size()), kept);
    EXPECT_LE(font->measureText(false, nullptr, 0, kept).width, 128.0f);
    EXPECT_GT(font->measureText(false, nullptr, 0, longName.substr(0, kept.size() + 1)).width, 128.0f);
}

// The client's HUD in a solo game: the player's record arrives, the ship and weapon do not
// exist yet; the HUD follows the score and leaves out the gauges.
class ContextHudGameTest : public PlayFixture {};

TEST_F(ContextHudGameTest, HudOfAPlayerWithoutAShipFollowsTheScoreAndLeavesOutTheGauges) {
    startGame();
    frames(5);
    ASSERT_NE(clientGame(), nullptr);
    auto* hud = static_cast<ContextHud*>(clientGame()->contextHud);
    auto* serverHud = static_cast<ContextHud*>(serverGame()->contextHud);
    clientGame()->unlockables[14] = true;
    {
        RoleRunningScope running(server);
        rootOf(*server)->findSoloPlayerInfo()->addScore(1234);
    }
    frames(40);
    {
        RoleRunningScope running(client);
        ASSERT_NE(hud->localPlayer(), nullptr);
        EXPECT_EQ(hud->localPlayer()->score, 1234);
        EXPECT_EQ(hud->shownScore(hud->localPlayer()->score), 1234);
    }
    EXPECT_FLOAT_EQ(serverHud->displayedScore.target, 0.0f) << "the server's HUD does nothing";
    EXPECT_TRUE(hud->destructionText->text.empty());
    client->render(); // draws without a weapon to read

    // A literal text with a broken colour code (it may come from a peer) loses its markup
    // instead of stopping the line's layout; whole codes stay.
    {
        RoleRunningScope running(client);
        clientGame()->local_setMessage(9, 0, 2.0f, u"Tip \x001E{12zz" u"x");
        EXPECT_EQ(hud->messenger9.text, u"Tip {12zzx");
        clientGame()->local_setMessage(3, 0, 2.0f, u"\x001E{ffff00}Key\x001E{000001} up");
        EXPECT_EQ(hud->messenger3.text, u"\x001E{ffff00}Key\x001E{000001} up");
    }
}

} // namespace
