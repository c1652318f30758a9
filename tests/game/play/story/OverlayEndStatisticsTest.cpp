// The mission overview on the loaded stand-in data: its geometry for an 800 x 600 screen, the
// percentage, the rows of each panel with their colours and markers, and, in a solo game, the
// overview closing the planet's story sequence on the client (with weapon 10 counted there
// only) until the player skips it, the two sides agreeing all along.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixedScreenEngine.h"
#include "LoadedGameFixture.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "gui/GUIpanel.h"
#include "input/QovInput.h"
#include "language/TextIds.h"
#include "net/Client.h"
#include "net/Server.h"
#include "overlay/OverlayStack.h"
#include "screen/ScreenEngine.h"
#include "services/GameServices.h"
#include "session/InstallGameplay.h"
#include "session/SoloSession.h"
#include "story/OverlayEndStatistics.h"
#include "text/TextRenderable.h"

namespace {

using Page = OverlayEndStatistics;


class OverlayEndStatisticsTest : public LoadedGameFixture {
protected:
    void TearDown() override {
        session.reset();
        if (hooksSaved_) gameHooks() = savedHooks_;
        if (previousEngine_) ScreenEngine::install(previousEngine_);
        LoadedGameFixture::TearDown();
    }

    static std::vector<TextRenderable*> textsOf(QovBase& page) {
        std::vector<TextRenderable*> out;
        for (BasicLink* c = page.firstChild; c; c = c->next)
            if (auto* t = dynamic_cast<TextRenderable*>(c)) out.push_back(t);
        return out;
    }
    // The texts at a point (the rows' item texts and markers sit at known points).
    static std::vector<TextRenderable*> textsAt(QovBase& page, float x, float y) {
        std::vector<TextRenderable*> out;
        for (TextRenderable* t : textsOf(page))
            if (t->position.x == x && t->position.y == y) out.push_back(t);
        return out;
    }
    static std::string text(int32_t id) { return testUtf8(GameServices::text(id)); }

    void startSession() {
        previousEngine_ = ScreenEngine::installed();
        ScreenEngine::install(&screens_);
        savedHooks_ = gameHooks();
        hooksSaved_ = true;
        installGameplay();
        gameHooks().createBackground = nullptr;
        SoloSession::Options options;
        options.screenWidth = 800;
        options.screenHeight = 480;
        options.frameTime = 0.05;
        session = std::make_unique<SoloSession>(options, makeGameRoot);
        WString failure;
        ASSERT_TRUE(session->start(failure));
        ASSERT_TRUE(session->join());
    }
    MyRootObject* clientRoot() { return static_cast<MyRootObject*>(session->client()->root); }
    MyRootObject* serverRoot() { return static_cast<MyRootObject*>(session->server()->root); }

    std::unique_ptr<SoloSession> session;

private:
    FixedScreenEngine screens_{0.05};
    ScreenEngine* previousEngine_ = nullptr;
    GameHooks savedHooks_;
    bool hooksSaved_ = false;
};

TEST_F(OverlayEndStatisticsTest, GeometryAndPercentageOfAnEightHundredBySixHundredScreen) {
    const Page::Layout l = Page::layoutFor(800, 600);
    EXPECT_EQ(l.halfW, 400);
    EXPECT_EQ(l.halfH, 300);
    EXPECT_EQ(l.pw, 780);
    EXPECT_EQ(l.yBase, -150);
    const float centres[6][2] = {{0, 9}, {0, -102}, {-268, -21}, {268, -21}, {0, -195}, {0, -265}};
    const float sizes[6][2] = {{270, 96}, {270, 96}, {244, 258}, {244, 258}, {780, 70}, {780, 50}};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l.panels[i].x, centres[i][0]);
        EXPECT_EQ(l.panels[i].y, centres[i][1]);
        EXPECT_EQ(l.panels[i].width, sizes[i][0]);
        EXPECT_EQ(l.panels[i].height, sizes[i][1]);
    }
    EXPECT_EQ(Page::medalX(0, 780), -340.0f);
    EXPECT_NEAR(Page::medalX(1, 780), -340.0f + 56.67f, 0.01f);
    EXPECT_EQ(Page::medalX(6, 780), 0.0f);
    EXPECT_EQ(Page::medalX(12, 780), 340.0f);
    EXPECT_EQ(Page::unlockableX(0, 780), -290.0f);
    EXPECT_EQ(Page::unlockableX(30, 780), 366.0f);
    struct Row {
        int32_t wave;
        const char* shown;
    } rows[] = {{0, "0.00%"}, {59, "49.58%"}, {119, "100.00%"}};
    for (const Row& r : rows) EXPECT_EQ(testUtf8(Page::percentText(float(r.wave / 119.0))), r.shown) << r.wave;
}

TEST_F(OverlayEndStatisticsTest, RowsShowWhatWasFoundAndWhatIsNew) {
    loadGame();
    Page::Records records;
    records.progress = float(59 / 119.0);
    records.planet = 4;
    records.current[Page::kWeaponBase + 3] = 3; // three times, once since the earlier record
    records.earlier[Page::kWeaponBase + 3] = 2;
    records.current[Page::kWeaponBase + 5] = 1; // once, long ago
    records.earlier[Page::kWeaponBase + 5] = 1;
    records.current[Page::kBonusBase + 12] = 2;
    records.current[Page::kMedalBase + 2] = 2;
    records.earlier[Page::kMedalBase + 2] = 1;
    Page page(false, records);
    const Page::Layout l = Page::layoutFor(800, 480);

    EXPECT_EQ(testUtf8(textsOf(page).front()->text), text(TXT_MISSIONPROGRESS));
    EXPECT_FALSE(textsAt(page, 0.0f, float(page.cornerY - 50)).empty());
    EXPECT_EQ(testUtf8(textsAt(page, 0.0f, float(page.cornerY - 50)).front()->text), "49.58%");
    size_t panels = 0;
    for (BasicLink* c = page.firstChild; c; c = c->next) panels += dynamic_cast<GUIpanel*>(c) ? 1 : 0;
    EXPECT_EQ(panels, 6u);

    // Weapons: rows from (x - 110, y + 117), 18 apart; item at +50, marker at +42.
    const Page::Panel& weapons = l.panels[2];
    auto weaponRow = [&](int i) { return weapons.y + 117.0f - 18.0f * float(i); };
    const std::vector<TextRenderable*> w3 = textsAt(page, weapons.x - 60.0f, weaponRow(3));
    ASSERT_EQ(w3.size(), 1u);
    EXPECT_EQ(testUtf8(w3[0]->text), text(TXT_WEAPONNAME0 + 3) + " \x0C" "3");
    EXPECT_EQ(w3[0]->color, Page::kNew);
    const std::vector<TextRenderable*> plus = textsAt(page, weapons.x - 68.0f, weaponRow(3));
    ASSERT_EQ(plus.size(), 1u);
    EXPECT_EQ(testUtf8(plus[0]->text), "+1");
    EXPECT_EQ(plus[0]->flags, 9u);
    const std::vector<TextRenderable*> w5 = textsAt(page, weapons.x - 60.0f, weaponRow(5));
    ASSERT_EQ(w5.size(), 1u);
    EXPECT_EQ(testUtf8(w5[0]->text), text(TXT_WEAPONNAME0 + 5)) << "a count of 1 has no suffix";
    EXPECT_EQ(w5[0]->color, Page::kFound);
    EXPECT_TRUE(textsAt(page, weapons.x - 68.0f, weaponRow(5)).empty());
    const std::vector<TextRenderable*> w0 = textsAt(page, weapons.x - 60.0f, weaponRow(0));
    ASSERT_EQ(w0.size(), 1u);
    EXPECT_EQ(testUtf8(w0[0]->text), "???");
    EXPECT_EQ(w0[0]->color, Page::kDim);

    // Bonuses: twelve rows, 11 and 13 left out without a gap: bonus 12 on the last row.
    const Page::Panel& bonuses = l.panels[3];
    size_t bonusRows = 0;
    for (TextRenderable* t : textsOf(page)) bonusRows += t->position.x == bonuses.x - 60.0f ? 1 : 0;
    EXPECT_EQ(bonusRows, 12u);
    const std::vector<TextRenderable*> b12 = textsAt(page, bonuses.x - 60.0f, bonuses.y + 117.0f - 18.0f * 11.0f);
    ASSERT_EQ(b12.size(), 1u);
    EXPECT_EQ(testUtf8(b12[0]->text), text(TXT_BONUSNAME0 + 12) + " \x0C" "2");

    // Artifacts at planet 4: the first found on the last planet (new, with its mark), the
    // others not yet.
    const Page::Panel& artifacts = l.panels[0];
    const std::vector<TextRenderable*> a0 = textsAt(page, -73.0f, artifacts.y + 36.0f);
    ASSERT_EQ(a0.size(), 1u);
    EXPECT_EQ(testUtf8(a0[0]->text), text(TXT_ARTIFACT0));
    EXPECT_EQ(a0[0]->color, Page::kNew);
    const std::vector<TextRenderable*> mark = textsAt(page, -81.0f, artifacts.y + 36.0f);
    ASSERT_EQ(mark.size(), 1u);
    EXPECT_EQ(mark[0]->text, WString(1, char16_t(1)));
    EXPECT_EQ(testUtf8(textsAt(page, -73.0f, artifacts.y + 18.0f).front()->text),
              text(TXT_MISSIONPROGRESSQUESTIONMARKS));

    // Medal 2: counted twice, once new.
    const Page::Panel& medals = l.panels[4];
    const float x2 = Page::medalX(2, l.pw);
    const std::vector<TextRenderable*> medalNew = textsAt(page, x2, medals.y - 25.0f);
    ASSERT_EQ(medalNew.size(), 1u);
    EXPECT_EQ(testUtf8(medalNew[0]->text), "+1");

    // At planet 5 the first artifact is simply found; the final page says mission complete.
    records.planet = 5;
    qov->pQovInput->setInputMode(QovInput::INPUT_MOUSE); // a desktop player clicks
    Page later(true, records);
    EXPECT_EQ(testUtf8(textsOf(later).front()->text), text(TXT_MISSIONCOMPLETE));
    const std::vector<TextRenderable*> found = textsAt(later, -73.0f, artifacts.y + 36.0f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->color, Page::kFound);
    EXPECT_TRUE(textsAt(later, -81.0f, artifacts.y + 36.0f).empty());

    // The continue line comes after three seconds.
    TextRenderable* more = textsOf(later).back();
    EXPECT_EQ(testUtf8(more->text), text(TXT_CLICKTOCONTINUE));
    EXPECT_EQ(more->delay, 3.0);
    EXPECT_EQ(more->fadeIn, 1.0);
    EXPECT_EQ(more->flags, 0x25u);
}

TEST_F(OverlayEndStatisticsTest, ASoloStoryEndsWithTheOverviewUntilThePlayerSkipsIt) {
    loadGame();
    startSession();
    if (HasFatalFailure()) return;
    ASSERT_NE(serverRoot()->gameController, nullptr);
    const int32_t serverWeapon10 = serverRoot()->gameController->medals.counts[Page::kWeaponBase + 10];
    OverlayStack* stack = nullptr;
    for (int i = 0; i < 200 && !stack; ++i) {
        session->frame();
        stack = dynamic_cast<OverlayStack*>(clientRoot()->contextOverlay.get());
    }
    ASSERT_NE(stack, nullptr);
    // The planet's scenes come first: each is closed as a skip closes it.
    for (int i = 0; i < 400 && stack->current() && !dynamic_cast<OverlayEndStatistics*>(stack->current()); ++i) {
        stack->current()->closing = true;
        session->frame();
    }
    session->run(40);
    ASSERT_EQ(clientRoot()->contextOverlay, stack) << "the overview waits for the player";
    auto* overview = dynamic_cast<OverlayEndStatistics*>(stack->current());
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->next, nullptr) << "the last of the sequence";
    EXPECT_GE(clientRoot()->gameController->medals.counts[Page::kWeaponBase + 10], 1)
        << "weapon 10 counted on the client's copy";
    EXPECT_EQ(serverRoot()->gameController->medals.counts[Page::kWeaponBase + 10], serverWeapon10)
        << "not on the server's";

    overview->closing = true; // the player's click
    for (int i = 0; i < 40 && clientRoot()->contextOverlay; ++i) session->frame();
    EXPECT_EQ(clientRoot()->contextOverlay, nullptr);
    EXPECT_EQ(serverRoot()->contextOverlay, nullptr);
    session->run(20);
    EXPECT_TRUE(session->finish()) << testUtf8(session->difference()->describe());
}

} // namespace
