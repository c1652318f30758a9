// The Henterprise fought in a solo game (server and client, the audit of both compared in the
// fixture's teardown): the player's shots (the test autopilot's volleys) bring each form down
// through its script; both sides agree on the boss's state, side and counters every frame and
// see the same attacks' objects; the wreck goes and the game moves on past the boss wave.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "WaveRows.h"
#include "bosses/henterprise/BossHenterpriseA.h"
#include "bosses/henterprise/BossHenterpriseB.h"
#include "bosses/henterprise/BossHenterpriseC.h"
#include "bosses/henterprise/BossHenterpriseDying.h"
#include "enemies/Chick.h"
#include "enemies/Egg5.h"
#include "enemies/HenterpriseCutscene.h"
#include "enemies/Vevezev.h"
#include "player/Satellite.h"
#include "projectiles/BulletBolt.h"
#include "projectiles/BulletElectricityArc.h"
#include "projectiles/BulletEnergyBall.h"
#include "projectiles/BulletTaper.h"

namespace {

template <class T> T* findIn(QovBase* layer) {
    if (!layer) return nullptr;
    for (BasicLink* c = layer->firstChild; c; c = c->next)
        if (auto* t = dynamic_cast<T*>(static_cast<QovBase*>(c)); t && !t->bDeleted) return t;
    return nullptr;
}

// The attack kinds whose fighting objects are in play, read from one side's layers.
std::set<int32_t> attackObjects(GameController* game, BossHenterprise* boss) {
    std::set<int32_t> kinds;
    auto seen = [&](QovBase* layer) {
        if (!layer) return;
        for (BasicLink* c = layer->firstChild; c; c = c->next) {
            auto* o = static_cast<QovBase*>(c);
            if (dynamic_cast<BulletElectricityArc5*>(o)) kinds.insert(1);
            if (dynamic_cast<HenterpriseDrone*>(o)) kinds.insert(2);
            if (dynamic_cast<Egg5*>(o)) kinds.insert(3);
            if (dynamic_cast<BulletBolt4*>(o)) kinds.insert(4);
            if (dynamic_cast<ChickMinion*>(o)) kinds.insert(5);
            if (dynamic_cast<VevezevRicochetMinion*>(o)) kinds.insert(6);
            if (dynamic_cast<BulletTaperPink*>(o)) kinds.insert(8);
            if (dynamic_cast<BulletEnergyBall*>(o)) kinds.insert(11);
        }
    };
    seen(game->enemyShotLayer);
    seen(boss);
    return kinds;
}

struct Fight {
    bool bossSeen = false;
    bool wreckSeen = false;
    bool finalWreck = false;
    std::vector<std::pair<int32_t, int32_t>> sides; // the server boss's sides in order
    std::set<int32_t> statesSeen;
    std::set<int32_t> kindsServer, kindsClient;
    int32_t stageChanges = 0;
    int32_t satellitesMax = 0;
    std::string mismatch;
    std::string last; // the boss as last seen, for failure messages

    std::string describe() const {
        std::string states;
        for (int32_t s : statesSeen) states += " " + std::to_string(s);
        return "states seen:" + states + "; last: " + last + (wreckSeen ? "; wreck seen" : "");
    }
};

class HenterprisePlayTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        autopilot = true; // invincible ships; the volleys are this test's own
    }

    BossHenterprise* bossOf(GameController* game) {
        auto* boss = game ? findIn<BossHenterprise>(game->waveLayerB) : nullptr;
        return boss && !dynamic_cast<BossHenterpriseDying*>(boss) ? boss : nullptr;
    }
    BossHenterpriseDying* wreckOf(GameController* game) {
        if (!game) return nullptr;
        if (auto* w = findIn<BossHenterpriseDying>(game->waveLayerB)) return w;
        return findIn<BossHenterpriseDying>(game->pendingObjects);
    }

    // Frames with the test's own volleys (damage chosen per frame from the server's boss) until
    // the server's controller enters `until` or the limit is reached.
    bool fight(Fight& f, int32_t until, int limit, const std::function<int32_t(BossHenterprise*)>& volley) {
        int32_t lastStage = -1;
        for (int i = 0; i < limit; ++i) {
            BossHenterprise* boss = bossOf(serverGame());
            const int32_t damage = volley(boss);
            if (damage > 0 && i % 2 == 0) testAutopilotVolley(server, damage);
            const size_t seen = serverStates.size();
            session->frame();
            keysHit.clear();
            boss = bossOf(serverGame());
            BossHenterprise* mirror = bossOf(clientGame());
            if (boss) {
                f.bossSeen = true;
                f.last = "state " + std::to_string(boss->state) + " health " + std::to_string(boss->health) +
                         " at (" + std::to_string(boss->position.x) + ", " + std::to_string(boss->position.y) + ")";
                f.statesSeen.insert(boss->state);
                const std::pair<int32_t, int32_t> side(boss->faceSignX, boss->faceSignY);
                if (f.sides.empty() || f.sides.back() != side) f.sides.push_back(side);
                if (lastStage >= 0 && boss->damageStage != lastStage) f.stageChanges += 1;
                lastStage = boss->damageStage;
                for (int32_t k : attackObjects(serverGame(), boss)) f.kindsServer.insert(k);
                if (mirror) {
                    for (int32_t k : attackObjects(clientGame(), mirror)) f.kindsClient.insert(k);
                    if (f.mismatch.empty() &&
                        (mirror->faceSignX != boss->faceSignX || mirror->faceSignY != boss->faceSignY ||
                         mirror->headingOffset != boss->headingOffset || mirror->attackCounter != boss->attackCounter))
                        f.mismatch = "frame " + std::to_string(i) + ": the sides disagree on the boss (state " +
                                     std::to_string(boss->state) + ")";
                }
            }
            if (auto* wreck = wreckOf(serverGame())) {
                f.wreckSeen = true;
                f.finalWreck = wreck->bFinalWreck;
                EXPECT_FALSE(wreck->collisionCircles.firstChild &&
                             static_cast<CollisionCircle*>(wreck->collisionCircles.firstChild)->bEnabled)
                    << "the wreck is not hit";
            }
            if (QovBase* sats = Satellite::satelliteLayer(serverGame()))
                f.satellitesMax = std::max(f.satellitesMax, sats->countChildren());
            for (size_t k = seen; k < serverStates.size(); ++k)
                if (serverStates[k] == until) return true;
        }
        return false;
    }
};

TEST_F(HenterprisePlayTest, FormAFightsToItsDeathAndPlanetZeroIsComplete) {
    QOV_WAVE_INDEX_OR_SKIP(formWave, class_ids::WaveBossHenterpriseA);
    startGame(NetHost::GAME_LOCAL, formWave);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    EXPECT_EQ(serverGame()->viewScale, 2.0f);
    Fight f;
    // A light volley through the opening, the heavy one as it starts to retreat.
    ASSERT_TRUE(fight(f, GameController::STATE_WAVE_END, 4000, [](BossHenterprise* b) {
        if (!b) return 0;
        if (b->state == 6) return b->timeInState > 0.5 ? 20000 : 0;
        return 150;
    })) << "the wave ends once the wreck has drifted off; " << f.describe();
    EXPECT_TRUE(f.bossSeen);
    EXPECT_TRUE(f.wreckSeen);
    EXPECT_FALSE(f.finalWreck);
    EXPECT_EQ(f.mismatch, "");
    for (int32_t s : {1, 2, 3, 4, 5, 6})
        EXPECT_TRUE(f.statesSeen.count(s)) << "state " << s << " of the script was reached";
    ASSERT_EQ(f.sides.size(), 1u);
    EXPECT_EQ(f.sides.front(), std::make_pair(0, 1)) << "form A stays at the top edge";
    for (int32_t k : {1, 2, 8}) {
        EXPECT_TRUE(f.kindsServer.count(k)) << "attack kind " << k << " on the server";
        EXPECT_TRUE(f.kindsClient.count(k)) << "attack kind " << k << " on the client";
    }
    EXPECT_EQ(wreckOf(serverGame()), nullptr);
    ASSERT_TRUE(runUntilState(GameController::STATE_PLANET_CLEARED, 600)) << "planet 0 is complete";
    ASSERT_TRUE(runUntilState(GameController::STATE_HYPERSPACE_FLIGHT, 1200)) << "hyperspace follows";
}

// The unattended runs' full volleys from the wave's start: the hull is spared while it glides
// in and stands at its edge through its first two attacks, and falls there, untouched until
// then.
TEST_F(HenterprisePlayTest, TheAutopilotLetsTheHullReachItsEdgeBeforeItFires) {
    QOV_WAVE_INDEX_OR_SKIP(formWave, class_ids::WaveBossHenterpriseA);
    startGame(NetHost::GAME_LOCAL, formWave);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    Fight f;
    int32_t healthAtItsEdge = -1;
    float edgeY = 0.0f, diedAtY = 0.0f;
    ASSERT_TRUE(fight(f, GameController::STATE_WAVE_END, 4000, [&](BossHenterprise* b) {
        if (!b) return kTestAutopilotVolleyDamage;
        if (b->state == 3) {
            healthAtItsEdge = b->health;
            edgeY = serverGame()->visibleArea[1];
        }
        diedAtY = b->position.y;
        return kTestAutopilotVolleyDamage;
    })) << f.describe();
    EXPECT_EQ(healthAtItsEdge, 60000) << "untouched at its edge through its first two attacks";
    EXPECT_TRUE(f.wreckSeen);
    EXPECT_EQ(f.mismatch, "");
    EXPECT_NEAR(diedAtY, edgeY, 1.0f) << "it falls at its edge";
    EXPECT_FALSE(f.statesSeen.count(6)) << "it never retreats";
}

TEST_F(HenterprisePlayTest, FormBSwitchesSidesAtHalfHealthAndPaysEveryStage) {
    QOV_WAVE_INDEX_OR_SKIP(formWave, class_ids::WaveBossHenterpriseB);
    startGame(NetHost::GAME_LOCAL, formWave);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    Fight f;
    // Half its health at each edge, from its stand there into its retreat (the volleys spare it
    // until then).
    ASSERT_TRUE(fight(f, GameController::STATE_WAVE_END, 6000,
                      [](BossHenterprise* b) { return b && b->state >= 2 && b->state <= 4 ? 6000 : 0; }))
        << f.describe();
    EXPECT_TRUE(f.wreckSeen);
    EXPECT_FALSE(f.finalWreck);
    EXPECT_EQ(f.mismatch, "");
    const std::vector<std::pair<int32_t, int32_t>> sides = {{-1, 0}, {1, 0}};
    EXPECT_EQ(f.sides, sides) << "left edge, then the right edge from stage 2";
    EXPECT_EQ(f.stageChanges, 3);
    EXPECT_GE(f.satellitesMax, 1) << "a satellite per stage";
    EXPECT_TRUE(f.kindsServer.count(1) && f.kindsClient.count(1)) << "the electric beam";
    EXPECT_NE(serverGame()->currentWave, nullptr);
}

TEST_F(HenterprisePlayTest, FormCVisitsEveryEdgeEndsInTheBarrageAndBlowsUpInPlace) {
    QOV_WAVE_INDEX_OR_SKIP(formWave, class_ids::WaveBossHenterpriseC);
    startGame(NetHost::GAME_LOCAL, formWave);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    Fight f;
    // One stage at each edge, from its stand there into its retreat; in the last, none until
    // the barrage runs.
    ASSERT_TRUE(fight(f, GameController::STATE_WAVE_END, 8000, [](BossHenterprise* b) {
        if (!b) return 0;
        if (b->damageStage < 4) return b->state >= 2 && b->state <= 4 ? 20000 : 0;
        return b->state >= 13 ? 20000 : 0;
    })) << f.describe();
    EXPECT_TRUE(f.wreckSeen);
    EXPECT_TRUE(f.finalWreck);
    EXPECT_EQ(f.mismatch, "");
    const std::vector<std::pair<int32_t, int32_t>> sides = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    EXPECT_EQ(f.sides, sides);
    EXPECT_EQ(f.stageChanges, 4);
    EXPECT_TRUE(f.statesSeen.count(12) && f.statesSeen.count(13)) << "the last stage's barrage";
    EXPECT_TRUE(f.kindsServer.count(8) && f.kindsClient.count(8)) << "the barrage's pink beams";
}

} // namespace
