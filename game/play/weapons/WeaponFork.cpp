// The Utensil Poker's volleys.
#include "weapons/WeaponFork.h"

#include <algorithm>

#include "audio/Sound.h"
#include "base/Counting.h"
#include "fx/GameResources.h"
#include "projectiles/BulletFork.h"
#include "weapons/VolleyFire.h"
#include "world/ClassIdsWeapons.h"

QOV_RUNTIME_CLASS_ID(WeaponFork, Weapon, class_ids::WeaponFork)

WeaponFork::WeaponFork() {
    weaponType = 6;
    autoFireInterval = 0.3;
    heatPerShot = 0.125f;
    bHasShotCounter = true;
    soundFire = findGameResource<Sound>(u"forkWeaponSound");
}

int32_t WeaponFork::volley(VolleyShot* out, int32_t capacity) const {
    if (powerLevel < 0) return 0;
    int32_t n = 0;
    auto add = [&](int32_t kind, float forward, float side, float angle) {
        if (n < capacity) out[n++] = VolleyShot{kind, forward, side, angle};
    };
    // The sway over four volleys: c = 0, 1, 2, 3 gives s = -1, 0, +1, 0 and the spread m = 1 + s.
    const int32_t c = ((shotCounter % 4) + 4) % 4;
    const int32_t s = c == 3 ? 0 : c - 1;
    const int32_t m = 1 + s;
    const auto units = [](int32_t k) { return float(double(k) * kAngleUnit); };
    auto pair = [&](int32_t kind, float forward, float side, int32_t k) {
        add(kind, forward, -side, -units(k));
        add(kind, forward, side, units(k));
    };
    const int32_t level = std::min(powerLevel, 20);
    if (level == 0) {
        add(0, 0, 0, units(s));
    } else if (level == 1) {
        pair(0, 0, 7, m);
    } else {
        // The kinds of the centre, the inner pair and the outer pair (-1: none) for levels 2 to 10.
        static const int32_t kKinds[9][3] = {
            {0, 0, -1}, {0, 0, -1}, {1, 0, -1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 1, 1}, {1, 1, 1},
        };
        const int32_t* k = kKinds[std::min(level, 10) - 2];
        add(k[0], 0, 0, 0.0f);
        pair(k[1], -5, 10, level == 2 ? m : 2 * m);
        if (k[2] >= 0) pair(k[2], -10, 20, 4 * m);
        if (level >= 20) pair(0, -15, 30, 6 * m);
    }
    return n;
}

void WeaponFork::local_fire(float x, float y, float z, float angle) {
    fireVolleyTable(*this, x, y, z, angle, [](int32_t kind) -> BulletFork* {
        return kind == 1 ? new BulletFork1() : new BulletFork();
    });
    kickShip(-16.0f, 4.0f);
    shotCounter = nextInCycle(shotCounter);
    playFireSound(soundFire, x, y, z, standardPitch(powerLevel));
}
