// The home planet's waves: what stands on each knot of their 11 x 4 formation (the totals of
// each wave), and a wave played on the planet's level in a solo game (the audit of server and
// client compared in the fixture's teardown): the feeders' queues, row 3 let in first.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "PlayFixture.h"
#include "StandinDataFolder.h"
#include "enemies/EggShell.h"
#include "formations/Generator.h"
#include "waves/WavePlanetLevelMixed.h"

namespace {

using Mixed = WavePlanetLevelMixed;
using Kind = Mixed::Kind;

struct TotalsRow {
    int32_t variant;
    std::map<Kind, int32_t> totals;
};

TEST(EarthLevelWaves, EachWavesFormationHoldsTheKindsOfItsTotals) {
    const TotalsRow rows[] = {
        {0, {{Kind::Chicken, 22}, {Kind::Chick, 22}}},
        {1, {{Kind::Ricochet, 11}, {Kind::EggDropper, 11}, {Kind::Chicken, 22}}},
        {2, {{Kind::EggSaucer, 6}, {Kind::Saucer, 5}, {Kind::Chicken, 11}, {Kind::Chick, 11}, {Kind::Anchor, 11}}},
        {3, {{Kind::Astronaut, 6}, {Kind::Chicken, 11}, {Kind::Chick, 22}, {Kind::Anchor, 5}}},
        {4, {{Kind::Safebox, 2}, {Kind::Ricochet, 36}, {Kind::Anchor, 6}}},
        {5, {{Kind::Shell, 44}}},
        {6, {{Kind::Sphereship, 6}, {Kind::Ricochet, 5}, {Kind::EggDropper, 22}, {Kind::Anchor, 11}}},
        {7, {{Kind::BarrierSphere, 11}, {Kind::Chick, 33}}},
        {8, {{Kind::Chaingun, 1}, {Kind::Astronaut, 2}, {Kind::Safebox, 2}, {Kind::Saucer, 4}, {Kind::Chick, 22},
             {Kind::Anchor, 13}}},
    };
    for (const TotalsRow& row : rows) {
        std::map<Kind, int32_t> counted;
        for (int32_t r = 0; r < Mixed::kRows; ++r)
            for (int32_t c = 0; c < Mixed::kColumns; ++c) ++counted[Mixed::kindOf(row.variant, c, r)];
        EXPECT_EQ(counted, row.totals) << "wave " << 100 + row.variant;
    }
    // Single knots the totals cannot tell apart.
    EXPECT_EQ(Mixed::kindOf(1, 5, 1), Kind::Ricochet);   // c % 4 = r % 4
    EXPECT_EQ(Mixed::kindOf(1, 3, 1), Kind::EggDropper); // same parity, other remainder
    EXPECT_EQ(Mixed::kindOf(4, 8, 2), Kind::Anchor);
    EXPECT_EQ(Mixed::kindOf(8, 5, 3), Kind::Chaingun);
    EXPECT_EQ(Mixed::kindOf(8, 9, 2), Kind::Saucer);
    EXPECT_EQ(Mixed::kindOf(8, 4, 2), Kind::Anchor);
    // The shells hold chickens, egg droppers, ricochet chickens and egg-dropping saucers by row.
    EXPECT_EQ(Mixed::heldKindOf(0), Kind::Chicken);
    EXPECT_EQ(Mixed::heldKindOf(1), Kind::EggDropper);
    EXPECT_EQ(Mixed::heldKindOf(2), Kind::Ricochet);
    EXPECT_EQ(Mixed::heldKindOf(3), Kind::EggSaucer);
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
