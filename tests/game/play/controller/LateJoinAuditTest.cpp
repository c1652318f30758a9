// Players who join a network game late, at points of many kinds of wave: waves with the Clean
// sweep bonus (at the start, early, midway and in the last seconds), a boss wave, a level wave
// and a planet's start with its story. From its join on each joiner's lockstep audit (the
// objects it makes, its shared draws, the players' counters at every network tick) matches the
// server's, which the session compares with the first client's, through the wave's end with
// its awards and into the next wave. A value that the joiner's own computation reads later but
// that its snapshot left out shows up as a difference: the last case plants one and requires
// the check to find it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LateJoinAudit.h"
#include "PlayFixture.h"
#include "StandinDataFolder.h"
#include "overlay/OverlayStack.h"

namespace {

struct JoinPoint {
    enum Kind {
        FRAMES_INTO_WAVE, // frames after the wave began to run
        INTO_STORY,       // frames after the planet's story began to show
    };
    Kind kind;
    int value;
};

struct LateJoinRow {
    const char* name;
    int32_t startWave;
    std::vector<JoinPoint> joins; // at most three: the game takes four players
    bool stories = false;
    // Left out of every joiner's state: the count of the wave's enemies grows by one on the
    // server and the first client right after the first join (the check must find it).
    bool plant = false;
};

void PrintTo(const LateJoinRow& row, std::ostream* out) { *out << row.name; }

// A joiner with a name of its own (the server refuses a second player of one name).
class Joiner : public Client {
public:
    Joiner(int32_t gameType, const WString& name) : Client(gameType, u"RaxVesperil", 5.05, name, 0.001) {
        audit.bEnabled = true;
    }
    JoinPoint point{};
    bool bAsked = false;
};

class LateJoinAuditTest : public PlayFixture, public ::testing::WithParamInterface<LateJoinRow> {
protected:
    StandinDataFolder data_; // the level waves read their level
};

TEST_P(LateJoinAuditTest, EveryJoinerKeepsLockstepWithTheFirstClient) {
    const LateJoinRow& row = GetParam();
    autopilot = true;
    autopilotDamage = 20000; // a boss wave's hull is within reach only while it stands at its edge
    stories = row.stories;
    LateJoinAudit audits;
    auditSink = [&audits](char side, const LockstepAudit::Entry& entry) { audits.take(side, entry); };
    startGame(NetHost::GAME_LAN, row.startWave);
    bool joinedNow = false;
    static_cast<PlayServer*>(server)->beforeJoin = [&](Server& s, Node* peer) {
        audits.serverJoins(s, peer->nodeUID);
        joinedNow = true;
    };

    std::vector<std::unique_ptr<Joiner>> joiners;
    const char16_t* names[] = {u"Ada", u"Bea", u"Cid"};
    for (const JoinPoint& point : row.joins) {
        joiners.push_back(std::make_unique<Joiner>(NetHost::GAME_LAN, names[joiners.size()]));
        joiners.back()->point = point;
    }
    const auto storyShown = [this] {
        auto* root = rootOf(*client);
        return root && dynamic_cast<OverlayStack*>(root->contextOverlay.get()) != nullptr;
    };
    int64_t waveRunningSince = -1, storySince = -1, nextWaveSince = -1;
    bool planted = false;
    const int32_t lastWave = row.startWave + 1;
    for (int i = 0; i < 20000 && (nextWaveSince < 0 || session->frames() - nextWaveSince < 40); ++i) {
        GameController* game = serverGame();
        ASSERT_NE(game, nullptr);
        const int64_t now = session->frames();
        if (storySince < 0 && storyShown()) storySince = now;
        if (waveRunningSince < 0 && game->wave == row.startWave && game->state == GameController::STATE_WAVE_RUNNING)
            waveRunningSince = now;
        if (nextWaveSince < 0 && game->wave == lastWave && game->state == GameController::STATE_WAVE_RUNNING) {
            nextWaveSince = now;
        }
        for (auto& joiner : joiners) {
            if (joiner->bAsked) continue;
            const JoinPoint& p = joiner->point;
            const bool running = waveRunningSince >= 0 && game->wave == row.startWave &&
                                 game->state == GameController::STATE_WAVE_RUNNING;
            const bool due = (p.kind == JoinPoint::FRAMES_INTO_WAVE && running && now - waveRunningSince >= p.value) ||
                             (p.kind == JoinPoint::INTO_STORY && storySince >= 0 && now - storySince >= p.value);
            if (!due) continue;
            connectToServer(*joiner);
            joiner->bAsked = true;
        }
        // The story is skipped once its joiners are in, as a player skips it.
        if (storySince >= 0 && storyShown() &&
            std::all_of(joiners.begin(), joiners.end(),
                        [](const auto& j) { return j->point.kind != JoinPoint::INTO_STORY || !j->bFirstMessage; }))
            if (Context* scene = dynamic_cast<OverlayStack*>(rootOf(*client)->contextOverlay.get())->current())
                scene->closing = true;
        frame();
        for (auto& joiner : joiners)
            if (joiner->bAsked) joiner->tick(session->time(), frameTime);
        if (joinedNow && row.plant && !planted) {
            for (GameController* side : {serverGame(), clientGame()}) side->waveStats.enemiesSpawned += 1;
            planted = true;
        }
        joinedNow = false;
        for (auto& joiner : joiners) {
            if (joiner->bAsked && !row.plant) {
                ASSERT_TRUE(audits.compare(*joiner)) << testUtf8(joiner->playerName) << ": " << audits.difference(*joiner);
            }
        }
    }
    ASSERT_GE(nextWaveSince, 0) << "the wave ended and the next one runs";
    // The joiners take in what the server sent.
    double t = session->time();
    for (int i = 0; i < 10; ++i) {
        t += frameTime;
        for (auto& joiner : joiners) joiner->tick(t, frameTime);
    }
    for (auto& joiner : joiners) {
        SCOPED_TRACE(testUtf8(joiner->playerName));
        ASSERT_TRUE(joiner->bAsked) << "the join point was never reached";
        ASSERT_FALSE(joiner->bFirstMessage) << "never joined";
        EXPECT_EQ(joiner->quitReason, NetRole::QUIT_NONE);
        const bool agreed = audits.finish(*joiner, *server);
        if (row.plant) {
            EXPECT_FALSE(agreed) << "the planted value went unnoticed";
        } else {
            EXPECT_TRUE(agreed) << audits.difference(*joiner);
            EXPECT_GT(audits.compared(*joiner), 300u) << "too short a comparison to tell";
        }
    }
}

// The frames of the waves as the autopilot plays them (20 a second): wave 15 runs about 230
// frames (its last join comes about a second and a half before its end, as a player's did),
// wave 5 about 450, the boss of wave 19 falls within about 200 once it may be shot, and a level
// wave is over in a few seconds.
const LateJoinRow kRows[] = {
    {"CleanSweepWave", 15,
     {{JoinPoint::FRAMES_INTO_WAVE, 0}, {JoinPoint::FRAMES_INTO_WAVE, 60}, {JoinPoint::FRAMES_INTO_WAVE, 200}}},
    {"LongerCleanSweepWave", 5, {{JoinPoint::FRAMES_INTO_WAVE, 100}, {JoinPoint::FRAMES_INTO_WAVE, 420}}},
    {"BossWave", 19, {{JoinPoint::FRAMES_INTO_WAVE, 40}, {JoinPoint::FRAMES_INTO_WAVE, 120}}},
    {"LevelWave", 30, {{JoinPoint::FRAMES_INTO_WAVE, 5}, {JoinPoint::FRAMES_INTO_WAVE, 30}}},
    {"PlanetStartWithItsStory", 10, {{JoinPoint::INTO_STORY, 20}, {JoinPoint::FRAMES_INTO_WAVE, 100}}, true},
    {"PlantedValueIsFound", 5, {{JoinPoint::FRAMES_INTO_WAVE, 60}}, false, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, LateJoinAuditTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<LateJoinRow>& info) { return std::string(info.param.name); });

} // namespace
