// What each weapon deals a second with fire held, the heat's lock-outs included, on a still
// target as large as the great ship's hull ahead of the ship and as tough against the Hypergun's
// streaks (a solo game, server and client, the audit compared in the fixture's teardown): power
// must raise every weapon's damage, and the figures are printed for the record (what a player
// brings to the last boss: the starting weapon at level 0, the level a game begun at the last
// chapter tops it up to, and full power).
#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "ShipFixture.h"
#include "net/RoleRunningScope.h"
#include "persistence/GameConfigurationRecord.h"
#include "weapons/Weapon.h"

namespace {

// The great ship's hull takes the Hypergun's kind of damage at 0.85 (its resistant mask).
constexpr uint32_t kGreatShipResists = 8;
constexpr float kHullRadius = 400.0f;
constexpr float kHullAbove = 600.0f;
constexpr int32_t kHealth = 100000000;
constexpr double kSeconds = 20.0;

class WeaponFirepowerTest : public ShipFixture, public ::testing::WithParamInterface<int32_t> {
public:
    WeaponFirepowerTest() { emptyWaves = true; } // only the target

protected:
    // Damage a second of `type` at `level`, fire held for kSeconds from a cold gun.
    double damagePerSecond(int32_t type, int32_t level) {
        {
            const RoleRunningScope serverCode(server);
            shipOf(*server)->setWeapon(type, level);
        }
        frames(2);
        const V3 at = shipOf(*server)->position;
        const int32_t uid = placeTarget(at.x, at.y + kHullAbove, kHullRadius, kHealth);
        for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)})
            if (auto* t = byUid<ShipTestTarget>(*role, uid)) t->resistedDamageTypes = kGreatShipResists;
        frames(2);
        hold({uint8_t(config->keyBindings[GameConfigurationRecord::CONTROLSFIRE][0])});
        frames(int(kSeconds / kFrame));
        hold({});
        frames(20); // the last shots land
        auto* target = byUid<ShipTestTarget>(*server, uid);
        const double dealt = target ? double(target->taken) : 0.0;
        if (target) {
            const RoleRunningScope serverCode(server);
            target->setHealth(0, 0);
            target->destroy();
        }
        frames(2);
        return dealt / kSeconds;
    }
};

TEST_P(WeaponFirepowerTest, PowerRaisesTheDamageEveryWeaponDeals) {
    const int32_t type = GetParam();
    startGame();
    frames(4);
    std::map<int32_t, double> perSecond;
    for (const int32_t level : {0, 9, 10, 20}) perSecond[level] = damagePerSecond(type, level);
    std::cout << "weapon " << type << ": damage a second on the great ship's hull";
    for (const auto& [level, dps] : perSecond)
        std::cout << ", level " << level << " " << int(dps) << " (1,000,000 in " << int(1000000.0 / std::max(dps, 1.0))
                  << " s)";
    std::cout << "\n";
    EXPECT_GT(perSecond[0], 0.0) << "weapon " << type << " hits at level 0";
    EXPECT_GT(perSecond[9], perSecond[0]) << "weapon " << type;
    EXPECT_GE(perSecond[10], perSecond[9] * 0.95) << "weapon " << type;
}

INSTANTIATE_TEST_SUITE_P(EveryWeapon, WeaponFirepowerTest, ::testing::Range(0, 13));

} // namespace
