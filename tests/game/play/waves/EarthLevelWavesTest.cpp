// The home planet's waves: what stands on each knot of their 11 x 4 formation (the totals of
// each wave), and waves played on the planet's level in a solo game (the audit of server and
// client compared in the fixture's teardown): the feeders' queues, row 3 let in first; a client
// that joins mid-wave holds the grids, their knot objects and the coop boss as the server does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "PlayFixture.h"
#include "StandinDataFolder.h"
#include "bosses/coop/BossCoopArmed.h"
#include "enemies/EggShell.h"
#include "enemies/nav/Navigator.h"
#include "formations/Generator.h"
#include "formations/Grid.h"
#include "formations/NavGlueToGrid.h"
#include "waves/WavePlanetLevelMixed.h"

namespace {

using Mixed = WavePlanetLevelMixed;
using MixedKind = Mixed::Kind;

struct TotalsRow {
    int32_t variant;
    std::map<MixedKind, int32_t> totals;
};

TEST(EarthLevelWaves, EachWavesFormationHoldsTheKindsOfItsTotals) {
    const TotalsRow rows[] = {
        {0, {{MixedKind::Chicken, 22}, {MixedKind::Chick, 22}}},
        {1, {{MixedKind::Ricochet, 11}, {MixedKind::EggDropper, 11}, {MixedKind::Chicken, 22}}},
        {2, {{MixedKind::EggSaucer, 6}, {MixedKind::Saucer, 5}, {MixedKind::Chicken, 11}, {MixedKind::Chick, 11}, {MixedKind::Anchor, 11}}},
        {3, {{MixedKind::Astronaut, 6}, {MixedKind::Chicken, 11}, {MixedKind::Chick, 22}, {MixedKind::Anchor, 5}}},
        {4, {{MixedKind::Safebox, 2}, {MixedKind::Ricochet, 36}, {MixedKind::Anchor, 6}}},
        {5, {{MixedKind::Shell, 44}}},
        {6, {{MixedKind::Sphereship, 6}, {MixedKind::Ricochet, 5}, {MixedKind::EggDropper, 22}, {MixedKind::Anchor, 11}}},
        {7, {{MixedKind::BarrierSphere, 11}, {MixedKind::Chick, 33}}},
        {8, {{MixedKind::Chaingun, 1}, {MixedKind::Astronaut, 2}, {MixedKind::Safebox, 2}, {MixedKind::Saucer, 4}, {MixedKind::Chick, 22},
             {MixedKind::Anchor, 13}}},
    };
    for (const TotalsRow& row : rows) {
        std::map<MixedKind, int32_t> counted;
        for (int32_t r = 0; r < Mixed::kRows; ++r)
            for (int32_t c = 0; c < Mixed::kColumns; ++c) ++counted[Mixed::kindOf(row.variant, c, r)];
        EXPECT_EQ(counted, row.totals) << "wave " << 100 + row.variant;
    }
    // Single knots the totals cannot tell apart.
    EXPECT_EQ(Mixed::kindOf(1, 5, 1), MixedKind::Ricochet);   // c % 4 = r % 4
    EXPECT_EQ(Mixed::kindOf(1, 3, 1), MixedKind::EggDropper); // same parity, other remainder
    EXPECT_EQ(Mixed::kindOf(4, 8, 2), MixedKind::Anchor);
    EXPECT_EQ(Mixed::kindOf(8, 5, 3), MixedKind::Chaingun);
    EXPECT_EQ(Mixed::kindOf(8, 9, 2), MixedKind::Saucer);
    EXPECT_EQ(Mixed::kindOf(8, 4, 2), MixedKind::Anchor);
    // The shells hold chickens, egg droppers, ricochet chickens and egg-dropping saucers by row.
    EXPECT_EQ(Mixed::heldKindOf(0), MixedKind::Chicken);
    EXPECT_EQ(Mixed::heldKindOf(1), MixedKind::EggDropper);
    EXPECT_EQ(Mixed::heldKindOf(2), MixedKind::Ricochet);
    EXPECT_EQ(Mixed::heldKindOf(3), MixedKind::EggSaucer);
}

class EarthLevelWavesPlayTest : public PlayFixture {
protected:
    // The role's feeders in the order they were made (row 0 first).
    static std::vector<Generator*> feedersOf(NetRole& role) {
        std::vector<std::pair<int32_t, Generator*>> found;
        for (const auto& [uid, object] : role.objectMap)
            if (auto* g = dynamic_cast<Generator*>(object)) found.emplace_back(uid, g);
        std::sort(found.begin(), found.end());
        std::vector<Generator*> out;
        for (const auto& entry : found) out.push_back(entry.second);
        return out;
    }
    static int32_t countShells(NetRole& role) {
        return int32_t(std::count_if(role.objectMap.begin(), role.objectMap.end(),
                                     [](const auto& e) { return dynamic_cast<EggShell2*>(e.second) != nullptr; }));
    }
    StandinDataFolder data_;
};

// What a side holds of a wave: every live enemy of the game's layers (grids, the objects on
// their knots, the boss) by UID, with its class, place and health, the knot it is glued to, and
// for a grid its knots' places.
struct HeldEnemy {
    std::string kind;
    V3 position;
    int32_t health = 0;
    int32_t gridUid = -1, column = -1, row = -1;
    std::vector<V3> knots;
};

void collectEnemies(QovBase* object, std::map<int32_t, HeldEnemy>& out) {
    for (BasicLink* c = object ? object->firstChild : nullptr; c; c = c->next) {
        auto* child = static_cast<QovBase*>(c);
        if (auto* e = dynamic_cast<Enemy*>(child); e && !e->bDeleted && e->objectUID >= 0) {
            HeldEnemy& held = out[e->objectUID];
            held.kind = typeid(*e).name();
            held.position = e->position;
            held.health = e->health;
            if (Navigator* nav = e->getNavigator()) {
                for (NavCommand* command : {nav->getHeadCommand(), nav->getBaseCommand()}) {
                    auto* glue = dynamic_cast<NavGlueToGrid*>(command);
                    if (!glue || !glue->getGrid()) continue;
                    held.gridUid = glue->getGrid()->objectUID;
                    held.column = glue->column;
                    held.row = glue->row;
                    break;
                }
            }
            if (auto* g = dynamic_cast<Grid*>(e)) {
                for (int32_t r = 0; r < g->knotsY; ++r)
                    for (int32_t k = 0; k < g->knotsX; ++k) {
                        V3 knot;
                        g->getKnotPosition(&knot, k, r, nullptr, true);
                        held.knots.push_back(knot);
                    }
            }
        }
        collectEnemies(child, out);
    }
}

std::map<int32_t, HeldEnemy> enemiesHeldBy(GameController* game) {
    std::map<int32_t, HeldEnemy> out;
    for (QovBase* GameController::* slot : GameController::kLayerSlots) collectEnemies(game->*slot, out);
    return out;
}

bool near(const V3& a, const V3& b) { return std::fabs(a.x - b.x) <= 2.0f && std::fabs(a.y - b.y) <= 2.0f; }

// The late joiner holds what the server holds, each enemy where the server has it (within two
// units: the sway and the flights run on each side's own clock from the state it received).
// With `since`, only the enemies of that earlier look that the server still holds are compared.
void expectTheJoinerHoldsWhatTheServerHolds(GameController* server, GameController* joined,
                                            const std::map<int32_t, HeldEnemy>* since = nullptr) {
    std::map<int32_t, HeldEnemy> s = enemiesHeldBy(server);
    const std::map<int32_t, HeldEnemy> j = enemiesHeldBy(joined);
    if (since) {
        for (auto it = s.begin(); it != s.end();) it = since->count(it->first) ? std::next(it) : s.erase(it);
    } else {
        EXPECT_EQ(j.size(), s.size());
    }
    for (const auto& [uid, held] : s) {
        const auto it = j.find(uid);
        ASSERT_NE(it, j.end()) << held.kind << " " << uid;
        const HeldEnemy& mirror = it->second;
        EXPECT_EQ(mirror.kind, held.kind) << uid;
        EXPECT_TRUE(near(mirror.position, held.position))
            << held.kind << " " << uid << " at " << held.position.x << "," << held.position.y << " / "
            << mirror.position.x << "," << mirror.position.y;
        EXPECT_EQ(mirror.health, held.health) << held.kind << " " << uid;
        EXPECT_EQ(mirror.gridUid, held.gridUid) << held.kind << " " << uid;
        EXPECT_EQ(mirror.column, held.column) << held.kind << " " << uid;
        EXPECT_EQ(mirror.row, held.row) << held.kind << " " << uid;
        ASSERT_EQ(mirror.knots.size(), held.knots.size()) << uid;
        for (size_t k = 0; k < held.knots.size(); ++k)
            EXPECT_TRUE(near(mirror.knots[k], held.knots[k])) << "grid " << uid << " knot " << k;
    }
}

int countGlued(const std::map<int32_t, HeldEnemy>& held) {
    return int(std::count_if(held.begin(), held.end(), [](const auto& e) { return e.second.gridUid >= 0; }));
}

} // namespace

// Wave 105: 44 shells parked in four feeders, 11 a row; row 3's feeder lets its eleven in within
// about a second, while row 0's waits for 3.3 s; alike on both sides.
TEST_F(EarthLevelWavesPlayTest, TheFeedersQueueTheirRowsAndLetRowThreeInFirst) {
    invincibleShips = true;
    startGame(NetHost::GAME_LOCAL, 105);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        const std::vector<Generator*> feeders = feedersOf(*role);
        ASSERT_EQ(feeders.size(), 4u);
        for (int row = 0; row < 3; ++row) EXPECT_EQ(feeders[size_t(row)]->parkedCount(), 11) << "row " << row;
        EXPECT_GE(feeders[3]->parkedCount(), 9) << "row 3 has only begun";
        EXPECT_EQ(countShells(*role), 44);
    }
    frames(int(1.3 / kFrame));
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        const std::vector<Generator*> feeders = feedersOf(*role);
        ASSERT_EQ(feeders.size(), 4u);
        EXPECT_EQ(feeders[3]->parkedCount(), 0) << "row 3";
        EXPECT_EQ(feeders[0]->parkedCount(), 11) << "row 0";
        EXPECT_EQ(feeders[1]->parkedCount(), 11) << "row 1";
    }
}

// Wave 100 once its formation stands (on the wave's own 11 x 4 grid those of the 44 that did not
// fly into the ship on their way up from below, and the level's eight chicks on its 4 x 2 grid),
// then a client that joins on a screen of another size.
TEST_F(EarthLevelWavesPlayTest, AClientThatJoinsMidWaveHoldsTheGridsAndTheirKnotObjects) {
    invincibleShips = true;
    startGame(NetHost::GAME_LOCAL, 100);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    const auto feedersEmpty = [this] {
        const std::vector<Generator*> feeders = feedersOf(*server);
        return feeders.size() == 4 && std::all_of(feeders.begin(), feeders.end(),
                                                  [](Generator* g) { return g->parkedCount() == 0; });
    };
    for (int i = 0; i < 400 && !feedersEmpty(); ++i) frame();
    frames(int(2.5 / kFrame)); // the last ones flown in and blended onto their knots
    ASSERT_TRUE(feedersEmpty());
    EXPECT_GE(countGlued(enemiesHeldBy(serverGame())), 30 + 8);
    late = join();
    frames(int(3.0 / kFrame));
    GameController* joined = rootOf(*late)->gameController;
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->wave, 100);
    expectTheJoinerHoldsWhatTheServerHolds(serverGame(), joined);
}

// Wave 109 once the coop boss has come down to its place and begun its cycle: the joiner holds
// the boss and the chicks of its bursts that were out when it joined, and the chicks of its
// later bursts fly the same paths as on the server (their flights are drawn from the shared
// generator, which the join restarts from one seed on every side).
TEST_F(EarthLevelWavesPlayTest, AClientThatJoinsTheBossWaveHoldsTheCoopBoss) {
    invincibleShips = true;
    startGame(NetHost::GAME_LOCAL, 109);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    const auto boss = [](GameController* game) {
        for (const auto& [uid, held] : enemiesHeldBy(game))
            if (held.kind == typeid(BossCoopArmed).name()) return uid;
        return -1;
    };
    for (int i = 0; i < 400 && boss(serverGame()) < 0; ++i) frame();
    ASSERT_GE(boss(serverGame()), 0);
    frames(int(9.0 / kFrame)); // in place, its first attacks under way
    const std::map<int32_t, HeldEnemy> atJoin = enemiesHeldBy(serverGame());
    late = join();
    frames(int(1.0 / kFrame));
    GameController* joined = rootOf(*late)->gameController;
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(boss(joined), boss(serverGame()));
    expectTheJoinerHoldsWhatTheServerHolds(serverGame(), joined, &atJoin);
    const auto bornAfterTheJoin = [&atJoin](GameController* game) {
        int born = 0;
        for (const auto& entry : enemiesHeldBy(game)) born += atJoin.count(entry.first) == 0 ? 1 : 0;
        return born;
    };
    for (int i = 0; i < int(20.0 / kFrame) && bornAfterTheJoin(serverGame()) < 4; ++i) frame();
    frames(int(1.5 / kFrame)); // well on their ways
    ASSERT_GE(bornAfterTheJoin(serverGame()), 4) << "no burst after the join";
    expectTheJoinerHoldsWhatTheServerHolds(serverGame(), joined);
}
