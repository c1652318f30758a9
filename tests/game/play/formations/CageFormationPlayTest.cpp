// The cages of birds (waves 6 and 85) played by the test autopilot: every enemy glued to a
// cage's grid stands on that cage from its first frame in play (the frame its cage is
// released), on the server and on the client, never where a grid of no place would put it
// (around the screen's centre).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "PlayFixture.h"
#include "enemies/Enemy.h"
#include "enemies/nav/Navigator.h"
#include "formations/Grid.h"
#include "formations/NavGlueToGrid.h"

namespace {

// The grid an enemy is glued to (its running or its base command), or null.
Grid* cageGridOf(Enemy* enemy) {
    Navigator* nav = enemy ? enemy->getNavigator() : nullptr;
    if (!nav) return nullptr;
    for (NavCommand* command : {nav->getHeadCommand(), nav->getBaseCommand()})
        if (auto* glue = dynamic_cast<NavGlueToGrid*>(command))
            if (Grid* grid = glue->getGrid()) return grid;
    return nullptr;
}

// Whether the object and all its owners up to the layer are awake (a parked cage sleeps).
bool awake(const QovBase* object) {
    for (const QovBase* o = object; o; o = dynamic_cast<const QovBase*>(o->parent)) {
        if (const auto* g = dynamic_cast<const GameObject*>(o); g && g->bDormant) return false;
        if (!dynamic_cast<const GameObject*>(o)) break;
    }
    return true;
}

class CageFormationPlayTest : public PlayFixture, public ::testing::WithParamInterface<int32_t> {};

TEST_P(CageFormationPlayTest, EveryBirdAndBarStandsOnItsCageFromItsFirstFrame) {
    autopilot = true;
    startGame(NetHost::GAME_LOCAL, GetParam());
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    std::set<int32_t> seen[2];
    int checked = 0;
    for (int i = 0; i < 1200 && serverGame()->state == GameController::STATE_WAVE_RUNNING; ++i) {
        frame();
        int side = 0;
        for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
            for (const auto& [uid, object] : role->objectMap) {
                auto* enemy = dynamic_cast<Enemy*>(object);
                Grid* grid = cageGridOf(enemy);
                if (!grid || enemy->bDeleted || !awake(enemy) || !seen[side].insert(uid).second) continue;
                const float dx = enemy->position.x - grid->position.x, dy = enemy->position.y - grid->position.y;
                // A cage is 210 units wide and at most 150 tall: its knots lie within 150 of its middle.
                EXPECT_LE(std::sqrt(dx * dx + dy * dy), 150.0f)
                    << (side ? "client" : "server") << ": enemy " << uid << " at (" << enemy->position.x << ", "
                    << enemy->position.y << ") in its first frame, its cage at (" << grid->position.x << ", "
                    << grid->position.y << ")";
                ++checked;
            }
            ++side;
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(checked, 40) << "cages were released";
}

INSTANTIATE_TEST_SUITE_P(Waves, CageFormationPlayTest, ::testing::Values(6, 85));

} // namespace
