// The bosses of waves 19, 29, 49, 89 and 99 fought in a solo game (server and client, the audit
// of both compared in the fixture's teardown), as a player with the starting weapon fights
// them. The special-forces chicken, the special-needs chicken and the emperor are flown by the
// dodging test pilot (an ordinary ship that can be hit, the starting weapon at its normal
// damage with fire held, five lives and nothing topped up), and must fall with lives left. The
// pair and the crab, whose fights take the pilot over ten minutes, get shots of the Ion
// Blaster's strength (100 every quarter second; four times that against the pair) at whatever
// part of a boss is on screen, with the lives topped up (the ship waits at the bottom in the pair's fight). Each boss goes through its whole script and every damage stage, both
// sides agree on its state and health every frame and see the same attacks' objects, and the
// wave ends when the bosses are beaten.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "DodgingPilot.h"
#include "ShipFixture.h"
#include "WaveRows.h"
#include "net/RoleRunningScope.h"
#include "bosses/crab/BossCrabV2.h"
#include "bosses/crab/CrabSegment5Launch.h"
#include "bosses/crab/CrabTentacle5Launch.h"
#include "bosses/henperor/BossHenperorArmed.h"
#include "bosses/specialforces/BossSpecialForcesArmed.h"
#include "bosses/specialneeds/BossSpecialNeedsArmed.h"
#include "projectiles/BulletDroppings.h"
#include "projectiles/BulletEnergyBall.h"
#include "projectiles/BulletForceField.h"
#include "projectiles/BulletGrenade.h"
#include "projectiles/BulletRamboKnife.h"
#include "projectiles/BulletTaper.h"
#include "session/InstallGameplay.h"

namespace {

// The ships are hit as any player's are, and the volleys' autopilot does not dodge: their lives
// are topped up while they fight, since the fight, not the game, is what those tests watch.
constexpr int32_t kLivesForAFight = 99;
constexpr int kFramesPerLivesCheck = 200;

// The starting weapon: the Ion Blaster at power level 0 fires one light shot of 100 every
// 0.25 s. The test's volley is one heavy shot (200) every 0.5 s, the same damage per second.
constexpr int kFramesPerVolley = 10;
constexpr int32_t kStartingWeaponVolley = 200;

template <class T> std::vector<T*> liveIn(QovBase* layer) {
    std::vector<T*> found;
    if (!layer) return found;
    for (BasicLink* c = layer->firstChild; c; c = c->next)
        if (auto* t = dynamic_cast<T*>(static_cast<QovBase*>(c)); t && !t->bDeleted) found.push_back(t);
    return found;
}

// The kinds of enemy shots in play on one side.
enum ShotKind { kDropping, kGrenade, kKnife, kForceField, kSweep, kGoldField, kEnergyBall };
std::set<int32_t> shotKinds(GameController* game) {
    std::set<int32_t> kinds;
    if (!game) return kinds;
    QovBase* shots = game->enemyShotLayer;
    if (!liveIn<BulletDroppings>(shots).empty()) kinds.insert(kDropping);
    if (!liveIn<BulletGrenade>(shots).empty()) kinds.insert(kGrenade);
    if (!liveIn<BulletRamboKnife>(shots).empty()) kinds.insert(kKnife);
    if (!liveIn<BulletForceFieldElectro>(shots).empty()) kinds.insert(kForceField);
    if (!liveIn<BulletTaperSweepElectro>(shots).empty()) kinds.insert(kSweep);
    if (!liveIn<BulletForceFieldGold>(shots).empty()) kinds.insert(kGoldField);
    if (!liveIn<BulletEnergyBall>(shots).empty()) kinds.insert(kEnergyBall);
    return kinds;
}

struct BossFight {
    std::set<int32_t> forcesStates, needsStates, henperorStates, crabStates;
    int32_t crabStageChanges = 0, crabStage = 0;
    bool henperorSeen = false, crabSeen = false;
    std::set<int32_t> kindsServer, kindsClient;
    bool forcesSeen = false, needsSeen = false;
    std::string mismatch;
    std::string last;
    int framesRun = 0;
};

// Fifteen minutes of a pilot's fight.
constexpr int kPilotFightFrames = 20 * 60 * 15;

class BossFightPlayTest : public ShipFixture {
protected:
    // Frames with volleys of the given damage until the wave ends (false at the limit). With
    // `waitBelow` the ship waits at the bottom of its area, below the bosses' flights: a ship
    // back in its ring rams whatever it sits in every frame, and would bring a boss down
    // before its script ends.
    bool fight(BossFight& f, int limit, int32_t volley = kStartingWeaponVolley, bool waitBelow = false) {
        const auto down = uint8_t(config->keyBindings[GameConfigurationRecord::CONTROLSDOWN][0]);
        if (waitBelow)
            session->setControls([down](int64_t) {
                SoloControls keys;
                keys.keysHeld.push_back(down);
                return keys;
            });
        volley_ = volley;
        const bool won = fight(f, limit, nullptr);
        session->setControls(nullptr);
        return won;
    }
    // Frames flown by the pilot until the wave ends or the ship's lives are gone (false then).
    bool fight(BossFight& f, DodgingPilot& pilot) {
        session->setControls([&](int64_t) { return pilot.steer(*client); });
        const bool won = fight(f, kPilotFightFrames, &pilot);
        session->setControls(nullptr);
        return won;
    }
    bool fight(BossFight& f, int limit, DodgingPilot* pilot) {
        for (int i = 0; i < limit; ++i) {
            if (pilot && rootOf(*server)->players().at(0)->bOutOfLives) return false;
            if (!pilot && i % kFramesPerLivesCheck == 0) {
                const RoleRunningScope serverCode(server);
                for (PlayerInfo* player : rootOf(*server)->players())
                    if (player->lives < kLivesForAFight / 2) player->setLives(kLivesForAFight);
            }
            if (!pilot && i % kFramesPerVolley == 0) testAutopilotVolley(server, volley_);
            const size_t seen = serverStates.size();
            session->frame();
            keysHit.clear();
            observe(f, i);
            f.framesRun = i + 1;
            for (size_t k = seen; k < serverStates.size(); ++k)
                if (serverStates[k] == GameController::STATE_WAVE_END) return true;
        }
        return false;
    }

    // Frames until the condition holds (false after `limit`).
    template <class Condition> bool runUntil(Condition done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    // The curl of each segment of a tentacle, base first.
    static std::vector<float> curls(CrabTentacle5Launch* tentacle) {
        std::vector<float> angles;
        if (!tentacle) return angles;
        for (BasicLink* c = tentacle->firstChild; c; c = c->next)
            if (auto* segment = dynamic_cast<CrabSegment5*>(c)) angles.push_back(segment->rotation.z);
        return angles;
    }

    // The boss as last seen, the frames run and the server's last states, for failure messages.
    int32_t volley_ = kStartingWeaponVolley;

    std::string story(const BossFight& f) const {
        std::string states;
        for (size_t k = serverStates.size() > 6 ? serverStates.size() - 6 : 0; k < serverStates.size(); ++k)
            states += " " + std::to_string(serverStates[k]);
        return f.last + " after " + std::to_string(f.framesRun) + " frames; the server's last states:" + states;
    }

    template <class Boss> void compare(BossFight& f, int frame, Boss* boss, Boss* mirror) {
        if (!f.mismatch.empty() || !boss || !mirror) return;
        if (mirror->state != boss->state || mirror->health != boss->health)
            f.mismatch = "frame " + std::to_string(frame) + ": the sides disagree on a boss (state " +
                         std::to_string(boss->state) + "/" + std::to_string(mirror->state) + ", health " +
                         std::to_string(boss->health) + "/" + std::to_string(mirror->health) + ")";
    }

    void observe(BossFight& f, int frame) {
        auto forces = liveIn<BossSpecialForcesArmed>(serverGame()->waveLayerB);
        auto needs = liveIn<BossSpecialNeedsArmed>(serverGame()->waveLayerB);
        auto forcesMirror = liveIn<BossSpecialForcesArmed>(clientGame()->waveLayerB);
        auto needsMirror = liveIn<BossSpecialNeedsArmed>(clientGame()->waveLayerB);
        if (!forces.empty()) {
            f.forcesSeen = true;
            f.forcesStates.insert(forces.front()->state);
            f.last = "forces state " + std::to_string(forces.front()->state) + " health " +
                     std::to_string(forces.front()->health);
            if (!forcesMirror.empty()) compare(f, frame, forces.front(), forcesMirror.front());
        }
        if (!needs.empty()) {
            f.needsSeen = true;
            f.needsStates.insert(needs.front()->state);
            f.last = "needs state " + std::to_string(needs.front()->state) + " health " +
                      std::to_string(needs.front()->health);
            if (!needsMirror.empty()) compare(f, frame, needs.front(), needsMirror.front());
        }
        auto henperor = liveIn<BossHenperorArmed>(serverGame()->waveLayerB);
        auto henperorMirror = liveIn<BossHenperorArmed>(clientGame()->waveLayerB);
        if (!henperor.empty()) {
            f.henperorSeen = true;
            f.henperorStates.insert(henperor.front()->state);
            f.last = "henperor state " + std::to_string(henperor.front()->state) + " health " +
                     std::to_string(henperor.front()->health);
            if (!henperorMirror.empty()) compare(f, frame, henperor.front(), henperorMirror.front());
        }
        auto crab = liveIn<BossCrabV2>(serverGame()->waveLayerB);
        auto crabMirror = liveIn<BossCrabV2>(clientGame()->waveLayerB);
        if (!crab.empty()) {
            f.crabSeen = true;
            f.crabStates.insert(crab.front()->state);
            if (crab.front()->damageStage != f.crabStage) f.crabStageChanges += 1;
            f.crabStage = crab.front()->damageStage;
            f.last = "crab state " + std::to_string(crab.front()->state) + " health " +
                     std::to_string(crab.front()->health) + " stage " + std::to_string(f.crabStage);
            if (!crabMirror.empty()) compare(f, frame, crab.front(), crabMirror.front());
        }
        for (int32_t k : shotKinds(serverGame())) f.kindsServer.insert(k);
        for (int32_t k : shotKinds(clientGame())) f.kindsClient.insert(k);
    }
};

TEST_F(BossFightPlayTest, TheSpecialForcesChickenFallsToTheStartingWeapon) {
    QOV_WAVE_INDEX_OR_SKIP(wave, class_ids::WaveBossSpecialForces);
    startGame(NetHost::GAME_LOCAL, wave);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    EXPECT_EQ(serverGame()->viewScale, 1.0f);
    BossFight f;
    DodgingPilot pilot(*config);
    ASSERT_TRUE(fight(f, pilot)) << story(f);
    EXPECT_GT(playerOf(*server)->lives, 0) << "won with lives left";
    EXPECT_TRUE(f.forcesSeen);
    EXPECT_EQ(f.mismatch, "");
    for (int32_t s = 1; s <= 7; ++s) EXPECT_TRUE(f.forcesStates.count(s)) << "state " << s;
    for (int32_t k : {kGrenade, kKnife}) {
        EXPECT_TRUE(f.kindsServer.count(k)) << "shots of attack kind " << k << " on the server";
        EXPECT_TRUE(f.kindsClient.count(k)) << "shots of attack kind " << k << " on the client";
    }
    EXPECT_TRUE(liveIn<BulletGrenade>(serverGame()->enemyShotLayer).empty()) << "its death clears its shots";
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_START, 1200)) << "the game goes on";
    EXPECT_EQ(serverGame()->wave, wave + 1);
}

TEST_F(BossFightPlayTest, TheSpecialNeedsChickenFallsToTheStartingWeapon) {
    QOV_WAVE_INDEX_OR_SKIP(wave, class_ids::WaveBossSpecialNeeds);
    startGame(NetHost::GAME_LOCAL, wave);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    BossFight f;
    DodgingPilot pilot(*config);
    ASSERT_TRUE(fight(f, pilot)) << story(f);
    EXPECT_GT(playerOf(*server)->lives, 0) << "won with lives left";
    EXPECT_TRUE(f.needsSeen);
    EXPECT_EQ(f.mismatch, "");
    for (int32_t s = 1; s <= 5; ++s) EXPECT_TRUE(f.needsStates.count(s)) << "state " << s;
    EXPECT_TRUE(f.kindsServer.count(kDropping) && f.kindsClient.count(kDropping)) << "droppings on both sides";
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_START, 1200)) << "the game goes on";
    EXPECT_EQ(serverGame()->wave, wave + 1);
}

TEST_F(BossFightPlayTest, ThePairFightsTogetherUntilBothFall) {
    QOV_WAVE_INDEX_OR_SKIP(wave, class_ids::WaveBossSpecialBoth);
    startGame(NetHost::GAME_LOCAL, wave);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    EXPECT_EQ(serverGame()->viewScale, 1.5f);
    auto forces = liveIn<BossSpecialForcesPaired>(serverGame()->waveLayerB);
    auto needs = liveIn<BossSpecialNeedsPaired>(serverGame()->waveLayerB);
    ASSERT_EQ(forces.size(), 1u);
    ASSERT_EQ(needs.size(), 1u);
    EXPECT_LT(forces.front()->objectUID, needs.front()->objectUID) << "the special-forces chicken first";
    // Four times the starting weapon's volleys: both fall in about 80 s, well after every
    // state of both has come (the special-needs chicken roams from about 35 s on).
    BossFight f;
    ASSERT_TRUE(fight(f, 3000, 4 * kStartingWeaponVolley, true)) << story(f);
    EXPECT_EQ(f.mismatch, "");
    for (int32_t s = 1; s <= 7; ++s) EXPECT_TRUE(f.forcesStates.count(s)) << "special-forces state " << s;
    for (int32_t s = 1; s <= 5; ++s) EXPECT_TRUE(f.needsStates.count(s)) << "special-needs state " << s;
    for (int32_t k : {kDropping, kGrenade, kKnife}) {
        EXPECT_TRUE(f.kindsServer.count(k)) << "shots of kind " << k << " on the server";
        EXPECT_TRUE(f.kindsClient.count(k)) << "shots of kind " << k << " on the client";
    }
}

TEST_F(BossFightPlayTest, TheEmperorChickenFallsToTheStartingWeapon) {
    QOV_WAVE_INDEX_OR_SKIP(wave, class_ids::WaveBossHenperor);
    startGame(NetHost::GAME_LOCAL, wave);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    EXPECT_EQ(serverGame()->viewScale, 1.25f);
    BossFight f;
    DodgingPilot pilot(*config);
    ASSERT_TRUE(fight(f, pilot)) << story(f);
    EXPECT_GT(playerOf(*server)->lives, 0) << "won with lives left";
    EXPECT_TRUE(f.henperorSeen);
    EXPECT_EQ(f.mismatch, "");
    for (int32_t s = 1; s <= 5; ++s) EXPECT_TRUE(f.henperorStates.count(s)) << "state " << s;
    for (int32_t k : {kForceField, kSweep}) {
        EXPECT_TRUE(f.kindsServer.count(k)) << "shots of kind " << k << " on the server";
        EXPECT_TRUE(f.kindsClient.count(k)) << "shots of kind " << k << " on the client";
    }
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_START, 1200)) << "the game goes on";
    EXPECT_EQ(serverGame()->wave, wave + 1);
}

TEST_F(BossFightPlayTest, TheCrabFallsThroughEveryStageToTheStartingWeapon) {
    QOV_WAVE_INDEX_OR_SKIP(wave, class_ids::WaveBossCrabV2);
    startGame(NetHost::GAME_LOCAL, wave);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    EXPECT_EQ(serverGame()->viewScale, 1.25f);
    auto crab = liveIn<BossCrabV2>(serverGame()->waveLayerB);
    ASSERT_EQ(crab.size(), 1u);
    // Four tentacles of two segments and a tip; the left ones mirrored.
    for (int32_t i = 0; i < BossCrabV2::kTentacles; ++i) {
        CrabTentacle5Launch* arm = crab.front()->tentacle(i);
        ASSERT_NE(arm, nullptr) << i;
        EXPECT_EQ(arm->countChildren(), 3) << i;
        EXPECT_FLOAT_EQ(arm->getLaunchSegment()->sizeFactor, 0.75f) << i;
        EXPECT_EQ(arm->getLaunchSegment()->bMirrored != 0, i % 2 == 1) << i;
    }
    // By its first beam the tentacles have curled to their idle pose: the left ones the mirror
    // image of the right ones, segment by segment, and the client's chains as the server's.
    ASSERT_TRUE(runUntil([&] { return crab.front()->state == 2; }, 200));
    auto mirrorCrab = liveIn<BossCrabV2>(clientGame()->waveLayerB);
    ASSERT_EQ(mirrorCrab.size(), 1u);
    for (int32_t pair : {0, 2}) {
        std::vector<float> right = curls(crab.front()->tentacle(pair)), left = curls(crab.front()->tentacle(pair + 1));
        ASSERT_EQ(right.size(), 3u);
        ASSERT_EQ(left.size(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_NE(right[k], 0.0f) << "tentacle " << pair << " segment " << k;
            EXPECT_NEAR(left[k], -right[k], 1e-4f) << "tentacle " << pair << " segment " << k;
        }
        EXPECT_EQ(curls(mirrorCrab.front()->tentacle(pair)), right) << "tentacle " << pair << " on the client";
    }
    BossFight f;
    ASSERT_TRUE(fight(f, 16000)) << story(f);
    EXPECT_TRUE(f.crabSeen);
    EXPECT_EQ(f.mismatch, "");
    EXPECT_EQ(f.crabStageChanges, 4) << "every damage stage";
    EXPECT_TRUE(f.crabStates.count(1) && f.crabStates.count(2)) << "volleys and beams";
    for (int32_t k : {kGoldField, kEnergyBall}) {
        EXPECT_TRUE(f.kindsServer.count(k)) << "shots of kind " << k << " on the server";
        EXPECT_TRUE(f.kindsClient.count(k)) << "shots of kind " << k << " on the client";
    }
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_START, 1200)) << "the game goes on";
    EXPECT_EQ(serverGame()->wave, 100);
}

} // namespace
