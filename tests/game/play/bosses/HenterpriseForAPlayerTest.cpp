// The Henterprise fought as a player fights it: no test volleys, the ship's own weapon (the
// one a new game starts with, at the power the game gives on the boss wave) at its normal
// damage, fire held, the ship flown by its keys under the hull, as high as it may go without
// touching the hull's circle. The boss must come down within its wave, and the hull must
// stay within the ship's reach after its retreat; the figures of the fight are printed for
// the record. The ship takes no damage here: the fight's figures, not the dodging, are what
// this test asks about.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "ShipFixture.h"
#include "WaveRows.h"
#include "bosses/henterprise/BossHenterprise.h"
#include "bosses/henterprise/BossHenterpriseDying.h"
#include "persistence/GameConfigurationRecord.h"
#include "world/CollisionCircle.h"

namespace {

using GC = GameController;

class HenterpriseForAPlayerTest : public ShipFixture {
protected:
    BossHenterprise* hullOf(GameController* game) {
        if (!game || !game->waveLayerB) return nullptr;
        for (BasicLink* c = game->waveLayerB->firstChild; c; c = c->next) {
            auto* boss = dynamic_cast<BossHenterprise*>(static_cast<QovBase*>(c));
            if (boss && !boss->bDeleted && !dynamic_cast<BossHenterpriseDying*>(boss)) return boss;
        }
        return nullptr;
    }
    // The lowest point of the hull's circle (far above without a hull).
    static float rimOf(const BossHenterprise* boss) {
        const auto* circle = boss ? static_cast<const CollisionCircle*>(boss->collisionCircles.firstChild) : nullptr;
        return circle ? circle->position.y - circle->radius : 1.0e9f;
    }
};

TEST_F(HenterpriseForAPlayerTest, AShipWithItsOwnWeaponBringsItDownWithinItsWave) {
    invincibleShips = true;
    QOV_WAVE_INDEX_OR_SKIP(formWave, class_ids::WaveBossHenterpriseA);
    startGame(NetHost::GAME_LOCAL, formWave);
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING, 400));
    const auto key = [this](int action) { return uint8_t(config->keyBindings[action][0]); };
    const uint8_t left = key(GameConfigurationRecord::CONTROLSLEFT);
    const uint8_t right = key(GameConfigurationRecord::CONTROLSRIGHT);
    const uint8_t up = key(GameConfigurationRecord::CONTROLSUP);
    const uint8_t lower = key(GameConfigurationRecord::CONTROLSDOWN);
    const uint8_t fire = key(GameConfigurationRecord::CONTROLSFIRE);
    // The hull as the client shows it, as a player sees it; the keys steer the point they move
    // (the player's record on the server), which the ship follows.
    float hullX = 0.0f, hullRim = 1.0e9f;
    session->setControls([&](int64_t) {
        SoloControls c;
        c.keysHeld = {fire};
        const V3 goal = playerOf(*server)->targetPosition;
        const float highest = std::min(hullRim, serverGame()->visibleArea[1]) - PlayerObject::kCircleRadius - 120.0f;
        if (goal.y < highest - 8.0f) c.keysHeld.push_back(up);
        if (goal.y > highest + 8.0f) c.keysHeld.push_back(lower);
        if (hullX < goal.x - 8.0f) c.keysHeld.push_back(left);
        if (hullX > goal.x + 8.0f) c.keysHeld.push_back(right);
        return c;
    });
    const int32_t weaponType = shipOf(*server)->weaponType;
    const int32_t power = shipOf(*server)->getPowerLevel();
    int32_t fullHealth = -1, lastHealth = -1, healthAtRetreat = -1;
    std::string states;
    int32_t lastState = -1;
    double inReachSeconds = 0.0, outOfReachSeconds = 0.0;
    bool seen = false, down = false;
    int frame = 0;
    const int kMostFrames = 20 * 300; // the wave ends when the boss is down; five minutes at most
    for (; frame < kMostFrames && !down; ++frame) {
        if (BossHenterprise* boss = hullOf(clientGame())) {
            hullX = boss->position.x;
            hullRim = rimOf(boss);
            seen = true;
        }
        this->frame();
        BossHenterprise* hull = hullOf(serverGame());
        if (hull) {
            fullHealth = std::max(fullHealth, hull->health);
            lastHealth = hull->health;
            if (hull->state != lastState) {
                lastState = hull->state;
                if (hull->state == 7 && healthAtRetreat < 0) healthAtRetreat = hull->health;
                states += " " + std::to_string(hull->state) + "@" + std::to_string(frame * kFrame).substr(0, 5) +
                          "(" + std::to_string(int(hull->position.y)) + "/" +
                          std::to_string(int(serverGame()->visibleArea[1])) + ")";
            }
            // From its first stand at the edge on, the hull's circle stays where shots reach it.
            const bool inReach = rimOf(hull) < serverGame()->visibleArea[1];
            (inReach ? inReachSeconds : outOfReachSeconds) += kFrame;
            if (hull->state >= 2) {
                EXPECT_TRUE(inReach) << "state " << hull->state << " at " << frame * kFrame << " s";
            }
        }
        down = seen && !hull;
    }
    std::cout << "the Henterprise for a player: weapon " << weaponType << " at power " << power << ", health "
              << fullHealth << ", " << (down ? "down" : "still up") << " after " << frame * kFrame
              << " s, its circle " << inReachSeconds << " s within reach and " << outOfReachSeconds
              << " s beyond, health " << healthAtRetreat << " at its first sweep and " << lastHealth
              << " when last seen; states" << states.substr(0, 200) << "\n";
    EXPECT_TRUE(seen);
    EXPECT_TRUE(down) << "brought down within " << kMostFrames * kFrame << " s";
    EXPECT_LT(healthAtRetreat, fullHealth) << "hit while it stands at its edge";
    EXPECT_TRUE(runUntilState(GC::STATE_WAVE_END, 2000)) << "the boss wave ends";
    session->setControls(nullptr);
}

} // namespace
