// A host may send a joiner every count of the game's state at the top of its range, and the
// game goes on counting from there. A table of waves: every count of the wave's, the planet's
// and the game's statistics, the player's score, lives, food and missiles and the weapon's shot
// counter are put at the top on the server and its first client, a player joins and takes them
// with the game's state, and then the game is played (the ship's weapon held on fire, the
// autopilot's shots, kills, a drop of food, coins, a key and an atom on the ship) through the
// wave's end into the next wave. No count overflows (the sanitizer build stops at the first),
// each stays at its top on every side, and the joiner keeps lockstep with the server.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "LateJoinAudit.h"
#include "PlayFixture.h"
#include "StandinDataFolder.h"
#include "TestEnemies.h"
#include "controller/Spawn.h"
#include "net/RoleRunningScope.h"
#include "object/RoleClientScope.h"
#include "persistence/Stats.h"
#include "player/PlayerObject.h"
#include "weapons/Weapon.h"
#include "wire/StateFields.h"

namespace {

struct TopCountsRow {
    const char* name;
    int32_t wave;
};

void PrintTo(const TopCountsRow& row, std::ostream* out) { *out << row.name; }

class TopCountsJoiner : public Client {
public:
    TopCountsJoiner() : Client(NetHost::GAME_LAN, u"RaxVesperil", 5.05, u"Top", 0.001) { audit.bEnabled = true; }
};

class CountersAtTheTopTest : public PlayFixture, public ::testing::WithParamInterface<TopCountsRow> {
protected:
    static PlayerInfo* firstPlayer(NetRole& role) { return rootOf(role)->players().at(0); }

    // Every count of the three records at the top, the seconds and totals as they are.
    static void topStatistics(GameController& game) {
        StateFields fields;
        for (Stats* record : {&game.waveStats, &game.planetStats, &game.gameStats})
            record->listNumbers(fields, u"record");
        for (const StateFields::Field& field : fields.fields())
            if (field.wire == StateFields::Wire::COUNT) field.set(INT32_MAX);
    }
    static void topPlayer(NetRole& role) {
        PlayerInfo* player = firstPlayer(role);
        for (int32_t* counter : {&player->score, &player->lives, &player->food, &player->missiles}) *counter = INT32_MAX;
        if (auto* ship = dynamic_cast<PlayerObject*>(player->getShip()))
            if (Weapon* weapon = ship->currentWeapon()) weapon->shotCounter = INT32_MAX;
    }

    // An enemy with a sure drop (an atom, a key, a coin and ten huge foods) killed on the ship.
    void dropOnTheShip() {
        auto* ship = dynamic_cast<GameObject*>(firstPlayer(*server)->getShip());
        ASSERT_NE(ship, nullptr);
        const RoleRunningScope serverCode(server);
        auto* enemy = new NavigatedTestEnemy();
        server->registerObject(enemy, 0);
        enemy->rpcCreateNavigator();
        enemy->setHealth(100, -1);
        for (const auto& [entry, n] : {std::pair{0, 1}, {4, 1}, {6, 1}, {8, 10}})
            enemy->dropTable[entry] = Enemy::DropEntry{1.0f, n};
        postReplicatePair(enemy);
        const V3 at = ship->position;
        enemy->navigator->setFixedTarget(at.x, at.y, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(enemy);
        enemy->position = at;
        const RoleClientScope serverOnly;
        EXPECT_GT(enemy->damage(nullptr, 1000, 1, false, at.x, at.y, 0, nullptr), 0);
    }

    StandinDataFolder data_;
};

TEST_P(CountersAtTheTopTest, PlayCountsOnFromTheTopWithoutOverflow) {
    const TopCountsRow& row = GetParam();
    autopilot = true;
    autopilotDamage = 20000; // a boss's hull is within reach only while it stands at its edge
    LateJoinAudit audits;
    auditSink = [&audits](char side, const LockstepAudit::Entry& entry) { audits.take(side, entry); };
    startGame(NetHost::GAME_LAN, row.wave);
    static_cast<PlayServer*>(server)->beforeJoin = [&audits](Server& s, Node* peer) {
        audits.serverJoins(s, peer->nodeUID);
    };
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING));
    frames(2);
    for (NetRole* side : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        topStatistics(*rootOf(*side)->gameController);
        topPlayer(*side);
    }
    TopCountsJoiner joiner;
    connectToServer(joiner);
    // The ship's own weapon fires throughout.
    session->setControls([](int64_t) {
        SoloControls c;
        c.mouseHeld[0] = true;
        return c;
    });
    bool dropped = false;
    for (int i = 0; i < 8000 && serverGame()->wave == row.wave; ++i) {
        frame();
        joiner.tick(session->time(), frameTime);
        if (!joiner.bFirstMessage && !dropped) {
            dropOnTheShip();
            dropped = true;
        }
        ASSERT_TRUE(audits.compare(joiner)) << audits.difference(joiner);
    }
    ASSERT_TRUE(dropped) << "the joiner never took the game's state";
    ASSERT_EQ(serverGame()->wave, row.wave + 1) << "the wave ended";
    for (int i = 0; i < 40; ++i) {
        frame();
        joiner.tick(session->time(), frameTime);
    }
    session->setControls(nullptr);
    // The joiner takes in what the server sent.
    double t = session->time();
    for (int i = 0; i < 10; ++i) joiner.tick(t += frameTime, frameTime);
    EXPECT_EQ(joiner.quitReason, NetRole::QUIT_NONE) << testUtf8(joiner.getQuitReasonText());
    EXPECT_TRUE(audits.finish(joiner, *server)) << audits.difference(joiner);

    for (NetRole* side : {static_cast<NetRole*>(server), static_cast<NetRole*>(client), static_cast<NetRole*>(&joiner)}) {
        SCOPED_TRACE(side == server ? "server" : side == client ? "client" : "joiner");
        const RoleRunningScope running(side);
        GameController& game = *rootOf(*side)->gameController;
        // The wave's end added the wave's counts to the game's (and to the planet's, which the
        // planet's end starts again).
        const Stats& record = game.gameStats;
        EXPECT_EQ(record.shotsFired, INT32_MAX);
        EXPECT_EQ(record.shotsImpacted, INT32_MAX);
        EXPECT_EQ(record.enemiesKilled, INT32_MAX);
        EXPECT_EQ(record.foodCollected, INT32_MAX);
        EXPECT_EQ(record.coinsCollected, INT32_MAX);
        EXPECT_EQ(record.wavesFlown, INT32_MAX);
        for (const Stats* each : {&game.waveStats, &game.planetStats, &game.gameStats})
            EXPECT_FALSE(each->hasNegativeCount());
        const PlayerInfo& player = *firstPlayer(*side);
        EXPECT_EQ(player.score, INT32_MAX);
        EXPECT_EQ(player.lives, INT32_MAX);
        EXPECT_EQ(player.missiles, INT32_MAX);
        EXPECT_GE(player.food, 0);
    }
}

// Wave 15 runs about 230 frames of the autopilot's play and ends with its Clean sweep; the boss
// of wave 19 falls within about 200 once it may be shot, its hull counted on the progress meter.
const TopCountsRow kTopCountsRows[] = {{"CleanSweepWave", 15}, {"BossWave", 19}};

INSTANTIATE_TEST_SUITE_P(Rows, CountersAtTheTopTest, ::testing::ValuesIn(kTopCountsRows),
                         [](const ::testing::TestParamInfo<TopCountsRow>& info) { return std::string(info.param.name); });

} // namespace
