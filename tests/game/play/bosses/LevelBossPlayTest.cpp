// The level planets' bosses fought in a solo game (server and client, the audit of both
// compared in the fixture's teardown), as a player with the starting weapon fights them: a ship
// that can be hit, and shots of the Ion Blaster's strength (400 damage a second) at whatever
// circle of a boss is on screen. Each boss goes through its whole script and every damage
// stage, both sides agree on its state and health every frame and see the same attacks'
// objects, and the boss's wave ends when it dies.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "PlayFixture.h"
#include "StandinDataFolder.h"
#include "bosses/EnemyGroupDamageStage.h"
#include "bosses/cave/BossCaveArmed.h"
#include "bosses/coop/BossCoopArmed.h"
#include "bosses/jellyfish/BossJellyfishArmed.h"
#include "bosses/jellyfish/BossJellyfishTentacle.h"
#include "controller/GameHooks.h"
#include "controller/Spawn.h"
#include "enemies/Chick.h"
#include "enemies/Corn.h"
#include "enemies/Crystal2.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/Navigator.h"
#include "formations/Generator.h"
#include "hazards/Jellyfish.h"
#include "net/RoleRunningScope.h"
#include "pickups/CollectibleAtom.h"
#include "pickups/CollectibleGift.h"
#include "player/Satellite.h"
#include "projectiles/BulletBolt.h"
#include "projectiles/BulletForceField.h"
#include "projectiles/BulletPollen.h"
#include "session/InstallGameplay.h"

namespace {

// The ships are hit as any player's are and this autopilot does not dodge: their lives are
// topped up while they fight, since the fight, not the game, is what the tests watch.
constexpr int32_t kLevelBossLives = 99;
constexpr int kLevelBossLivesCheck = 200;
// The starting weapon's damage: one heavy shot (200) every 0.5 s at 20 frames a second.
constexpr int kLevelBossVolleyFrames = 10;

template <class T> T* firstLive(QovBase* layer) {
    for (BasicLink* c = layer ? layer->firstChild : nullptr; c; c = c->next)
        if (auto* t = dynamic_cast<T*>(static_cast<QovBase*>(c)); t && !t->bDeleted) return t;
    return nullptr;
}
template <class T> int liveCount(QovBase* layer) {
    int n = 0;
    for (BasicLink* c = layer ? layer->firstChild : nullptr; c; c = c->next)
        if (auto* t = dynamic_cast<T*>(static_cast<QovBase*>(c)); t && !t->bDeleted) ++n;
    return n;
}

// What one fight showed, from the server's boss and the client's copy.
struct LevelBossFight {
    bool seen = false;
    std::set<int32_t> states;
    int32_t stageChanges = 0;
    int32_t lastStage = -1;
    std::set<std::string> objectsServer, objectsClient;
    std::string mismatch;
    std::string last;
    int frames = 0;
    // The boss's health taken by the volleys and by anything else (a ship that rams it).
    int32_t volleyDamage = 0, otherDamage = 0;
};

class LevelBossPlayTest : public PlayFixture {
protected:
    using Observe = std::function<void(GameController*, std::set<std::string>&)>;

    // Frames with the starting weapon's volleys until the wave ends (false at the limit).
    template <class Boss> bool fight(LevelBossFight& f, int limit, const Observe& objects) {
        for (int i = 0; i < limit; ++i) {
            if (i % kLevelBossLivesCheck == 0) {
                const RoleRunningScope serverCode(server);
                for (PlayerInfo* player : rootOf(*server)->players())
                    if (player->lives < kLevelBossLives / 2) player->setLives(kLevelBossLives);
            }
            auto* before = firstLive<Boss>(serverGame()->waveLayerB);
            const int32_t h0 = before ? before->health : 0;
            if (i % kLevelBossVolleyFrames == 0) testAutopilotVolley(server, 1);
            const int32_t uid = before ? before->objectUID : -1;
            auto healthNow = [&] {
                auto it = server->objectMap.find(uid);
                auto* e = it == server->objectMap.end() ? nullptr : dynamic_cast<Enemy*>(it->second);
                return e && !e->bDeleted ? e->health : 0;
            };
            const int32_t h1 = healthNow();
            const size_t seen = serverStates.size();
            session->frame();
            const int32_t h2 = healthNow();
            f.volleyDamage += h0 - h1;
            f.otherDamage += h1 - h2;
            keysHit.clear();
            f.frames = i + 1;
            auto* boss = firstLive<Boss>(serverGame()->waveLayerB);
            auto* mirror = firstLive<Boss>(clientGame()->waveLayerB);
            if (boss) {
                f.seen = true;
                f.states.insert(boss->state);
                f.last = "state " + std::to_string(boss->state) + " health " + std::to_string(boss->health) + " at (" +
                         std::to_string(boss->position.x) + ", " + std::to_string(boss->position.y) + ")";
                objects(serverGame(), f.objectsServer);
                if (mirror) objects(clientGame(), f.objectsClient);
                if (f.mismatch.empty() && mirror && (mirror->state != boss->state || mirror->health != boss->health))
                    f.mismatch = "frame " + std::to_string(i) + ": the sides disagree (state " +
                                 std::to_string(boss->state) + "/" + std::to_string(mirror->state) + ", health " +
                                 std::to_string(boss->health) + "/" + std::to_string(mirror->health) + ")";
                if constexpr (std::is_base_of_v<EnemyGroupDamageStage, Boss>) {
                    if (f.lastStage >= 0 && boss->damageStage != f.lastStage) f.stageChanges += 1;
                    f.lastStage = boss->damageStage;
                }
            }
            for (size_t k = seen; k < serverStates.size(); ++k)
                if (serverStates[k] == GameController::STATE_WAVE_END) return true;
        }
        return false;
    }

    // The boss as its level placement makes it, made on the server when the wave's script has
    // run (the level of its planet is another part's), in the wave's enemy layer; a placement
    // that moves it gives its place.
    template <class Boss> void placeAtWaveStart(int32_t wave, const std::function<V3(GameController*)>& place) {
        startGame(NetHost::GAME_LOCAL, wave);
        ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_CREATE, 400));
        const RoleRunningScope serverCode(server);
        auto* boss = spawnObject(new Boss(), [](Boss* b) { b->rpcCreateNavigator(); });
        ASSERT_NE(boss, nullptr);
        if (place && boss->navigator) {
            const V3 at = place(serverGame());
            boss->navigator->setFixedTarget(at.x, at.y, 0.0f, 0.0f, nullptr);
        }
        serverGame()->waveLayerB->rpcAddChild(boss);
    }

    static std::string story(const LevelBossFight& f) {
        std::string states;
        for (int32_t s : f.states) states += " " + std::to_string(s);
        return f.last + " after " + std::to_string(f.frames) + " frames; states seen:" + states + "; damage by volleys " +
               std::to_string(f.volleyDamage) + ", other " + std::to_string(f.otherDamage);
    }
};

TEST_F(LevelBossPlayTest, TheJellyfishRisesFromItsLevelFiresItsVolleysAndItsWaveEndsWhenItDies) {
    StandinDataFolder data;
    screenWidth = 1280;
    screenHeight = 768;
    startGame(NetHost::GAME_LOCAL, 39);
    LevelBossFight f;
    ASSERT_TRUE(fight<BossJellyfishArmed>(f, 20000, [](GameController* g, std::set<std::string>& seen) {
        auto* boss = firstLive<BossJellyfishArmed>(g->waveLayerB);
        if (boss && boss->tentacles() && liveCount<BossJellyfishTentacle>(boss->tentacles()) == 4)
            seen.insert("four tentacles");
        if (firstLive<BulletBolt5>(g->enemyShotLayer)) seen.insert("bolts");
        if (auto* swarm = boss ? firstLive<Generator>(boss) : nullptr; swarm && firstLive<BossJellyfishMinion>(swarm))
            seen.insert("swarm");
    })) << story(f);
    EXPECT_TRUE(f.seen) << "the level's tenth stretch placed the boss";
    // The ship the lives keep alive rams it now and then (about a quarter of its health).
    EXPECT_GE(f.volleyDamage, BossJellyfishArmed::kHealth * 2 / 3) << "it fell to the weapon; " << story(f);
    EXPECT_EQ(f.mismatch, "");
    for (int32_t s = 1; s <= 9; ++s) EXPECT_TRUE(f.states.count(s)) << "state " << s << "; " << story(f);
    for (const char* o : {"four tentacles", "bolts", "swarm"}) {
        EXPECT_TRUE(f.objectsServer.count(o)) << o << " on the server";
        EXPECT_TRUE(f.objectsClient.count(o)) << o << " on the client";
    }
    EXPECT_EQ(firstLive<BossJellyfishArmed>(serverGame()->waveLayerB), nullptr);
    ASSERT_TRUE(runUntilState(GameController::STATE_PLANET_CLEARED, 600)) << "the water planet is complete";
}

TEST_F(LevelBossPlayTest, TheCaveBossWandersThroughItsAttacksAndStagesAndItsWaveEndsWhenItDies) {
    placeAtWaveStart<BossCaveArmed>(59, nullptr);
    LevelBossFight f;
    ASSERT_TRUE(fight<BossCaveArmed>(f, 20000, [](GameController* g, std::set<std::string>& seen) {
        if (firstLive<BulletPollen>(g->enemyShotLayer)) seen.insert("pollen");
        if (auto* boss = firstLive<BossCaveArmed>(g->waveLayerB); boss && firstLive<Crystal2>(boss))
            seen.insert("crystals");
        if (firstLive<Satellite>(Satellite::satelliteLayer(g))) seen.insert("satellite");
    })) << story(f);
    EXPECT_TRUE(f.seen);
    EXPECT_EQ(f.mismatch, "");
    for (int32_t s = 1; s <= 7; ++s) EXPECT_TRUE(f.states.count(s)) << "state " << s << "; " << story(f);
    EXPECT_EQ(f.lastStage, BossCave::kStages - 1) << "it reached its last stage";
    EXPECT_GE(f.volleyDamage, BossCaveArmed::kHealth * 3 / 4) << "it fell to the weapon; " << story(f);
    EXPECT_GE(f.stageChanges, 1);
    for (const char* o : {"pollen", "crystals", "satellite"}) {
        EXPECT_TRUE(f.objectsServer.count(o)) << o << " on the server";
        EXPECT_TRUE(f.objectsClient.count(o)) << o << " on the client";
    }
    ASSERT_TRUE(runUntilState(GameController::STATE_PLANET_CLEARED, 600)) << "the cave planet is complete";
}

TEST_F(LevelBossPlayTest, TheCoopBossHatchesItsCycleThroughEveryStageAndItsWaveEndsWhenItDies) {
    // Where the earth level's placement holds it: the middle of the upper half.
    placeAtWaveStart<BossCoopArmed>(109, [](GameController* g) { return V3(0.0f, g->visibleArea[1] / 2, 0.0f); });
    LevelBossFight f;
    ASSERT_TRUE(fight<BossCoopArmed>(f, 30000, [](GameController* g, std::set<std::string>& seen) {
        auto* boss = firstLive<BossCoopArmed>(g->waveLayerB);
        if (!boss) return;
        if (firstLive<ChickMinion>(boss)) seen.insert("chicks");
        if (firstLive<VevezevRicochetMinion>(boss)) seen.insert("chickens");
        if (firstLive<Corn2Minion>(boss)) seen.insert("corn");
        if (firstLive<BulletForceFieldBlue>(g->enemyShotLayer)) seen.insert("force field");
    })) << story(f);
    EXPECT_TRUE(f.seen);
    EXPECT_EQ(f.mismatch, "");
    for (int32_t s = 1; s <= 4; ++s) EXPECT_TRUE(f.states.count(s)) << "state " << s << "; " << story(f);
    EXPECT_EQ(f.lastStage, BossCoop::kStages - 1) << "it reached its last stage";
    EXPECT_GE(f.volleyDamage, BossCoopArmed::kHealth * 3 / 4) << "it fell to the weapon; " << story(f);
    for (const char* o : {"chicks", "chickens", "corn", "force field"}) {
        EXPECT_TRUE(f.objectsServer.count(o)) << o << " on the server";
        EXPECT_TRUE(f.objectsClient.count(o)) << o << " on the client";
    }
}

// A boss's rewards enter from the edge through the pickups themselves, as the crab's do, not
// through the hooks that bring the controller its own gifts: with those hooks empty, the cave
// boss's and the coop boss's stage changes still bring their gift (and the coop's atom) to
// both sides.
TEST_F(LevelBossPlayTest, AStageChangeSendsTheBossesRewardsThroughThePickups) {
    struct Row {
        int32_t wave;
        bool coop;
        int gifts, atoms;
    };
    for (const Row& row : {Row{59, false, 1, 0}, Row{109, true, 1, 1}}) {
        SCOPED_TRACE(row.wave);
        if (row.coop)
            placeAtWaveStart<BossCoopArmed>(row.wave, nullptr);
        else
            placeAtWaveStart<BossCaveArmed>(row.wave, nullptr);
        if (HasFatalFailure()) return;
        gameHooks().spawnGift = nullptr;
        gameHooks().spawnAtom = nullptr;
        frames(2);
        auto pickups = [](GameController* g) {
            return std::make_pair(liveCount<CollectibleGift>(g->collectibleLayer),
                                  liveCount<CollectibleAtom>(g->collectibleLayer));
        };
        const auto before = pickups(clientGame());
        {
            const RoleRunningScope serverCode(server);
            QovBase* layer = serverGame()->waveLayerB;
            EnemyGroupDamageStage* stages = row.coop ? static_cast<EnemyGroupDamageStage*>(firstLive<BossCoopArmed>(layer))
                                                     : firstLive<BossCaveArmed>(layer);
            ASSERT_NE(stages, nullptr);
            stages->onDamageStageChanged();
        }
        frames(3);
        const auto after = pickups(clientGame());
        EXPECT_EQ(after.first - before.first, row.gifts);
        EXPECT_EQ(after.second - before.second, row.atoms);
        EXPECT_EQ(pickups(serverGame()), after);
    }
}

} // namespace
