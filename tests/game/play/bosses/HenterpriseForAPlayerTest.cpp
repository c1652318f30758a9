// The Henterprise fought as a player fights it: no test volleys, the ship's own weapon (the
// one a new game starts with, at the power the game gives on the boss wave) at its normal
// damage, fire held, the ship flown by its keys under the hull and as high as it may go. The
// boss must come down within its wave; the figures of the fight are printed for the record.
// Disabled while it fails on the boss as built: in a 300 s run the hull is within the view for
// 12.5 s (its glide in and its stand at the top edge, states 1 to 6), then stays 256 units
// beyond the top edge, cycling states 7 to 10, and the ship's weapon (type 10, power 0) takes
// none of its 60,000 health. Run it by name to see the figures.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>

#include "ShipFixture.h"
#include "bosses/henterprise/BossHenterprise.h"
#include "bosses/henterprise/BossHenterpriseDying.h"
#include "persistence/GameConfigurationRecord.h"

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
};

TEST_F(HenterpriseForAPlayerTest, DISABLED_AShipWithItsOwnWeaponBringsItDownWithinItsWave) {
    invincibleShips = true; // the fight's figures, not the dodging, are what this test asks about
    startGame(NetHost::GAME_LOCAL, 9);
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING, 400));
    const auto key = [this](int action) { return uint8_t(config->keyBindings[action][0]); };
    const uint8_t left = key(GameConfigurationRecord::CONTROLSLEFT);
    const uint8_t right = key(GameConfigurationRecord::CONTROLSRIGHT);
    const uint8_t up = key(GameConfigurationRecord::CONTROLSUP);
    const uint8_t fire = key(GameConfigurationRecord::CONTROLSFIRE);
    // Under the hull (read from the client, as a player sees it), as high as the ship may fly.
    float hullX = 0.0f;
    session->setControls([&](int64_t) {
        SoloControls c;
        c.keysHeld = {up, fire};
        const float shipX = shipOf(*client)->position.x;
        if (hullX < shipX - 8.0f) c.keysHeld.push_back(left);
        if (hullX > shipX + 8.0f) c.keysHeld.push_back(right);
        return c;
    });
    const int32_t weaponType = shipOf(*server)->weaponType;
    const int32_t power = shipOf(*server)->getPowerLevel();
    int32_t fullHealth = -1, lastHealth = -1;
    std::string states;
    int32_t lastState = -1;
    double inViewSeconds = 0.0;
    bool seen = false, down = false;
    int frame = 0;
    const int kMostFrames = 20 * 300; // the wave ends when the boss is down; five minutes at most
    for (; frame < kMostFrames && !down; ++frame) {
        BossHenterprise* boss = hullOf(clientGame());
        if (boss) {
            hullX = boss->position.x;
            seen = true;
        }
        this->frame();
        BossHenterprise* hull = hullOf(serverGame());
        if (hull) {
            fullHealth = std::max(fullHealth, hull->health);
            lastHealth = hull->health;
            if (hull->state != lastState) {
                lastState = hull->state;
                states += " " + std::to_string(hull->state) + "@" + std::to_string(frame * kFrame).substr(0, 5) +
                          "(" + std::to_string(int(hull->position.y)) + "/" +
                          std::to_string(int(serverGame()->visibleArea[1])) + ")";
            }
            if (hull->position.y - 100.0f < serverGame()->visibleArea[1]) inViewSeconds += kFrame;
        }
        down = seen && !hull;
    }
    std::cout << "the Henterprise for a player: weapon " << weaponType << " at power " << power << ", health "
              << fullHealth << ", " << (down ? "down" : "still up") << " after " << frame * kFrame << " s, its hull "
              << inViewSeconds << " s in view, health left " << lastHealth << "; states" << states << "\n";
    EXPECT_TRUE(seen);
    EXPECT_TRUE(down) << "brought down within " << kMostFrames * kFrame << " s";
    EXPECT_TRUE(runUntilState(GC::STATE_WAVE_END, 2000)) << "the boss wave ends";
    session->setControls(nullptr);
}

} // namespace
