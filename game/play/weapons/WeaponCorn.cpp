// The Corn Shotgun's fans.
#include "weapons/WeaponCorn.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "base/Counting.h"
#include "fx/GameResources.h"
#include "fx/particles/BurstEmitter.h"
#include "fx/particles/DebrisEmitterParticles.h"
#include "net/NetRole.h"
#include "projectiles/BulletCorn.h"
#include "wire/NetRandom.h"
#include "world/ClassIdsWeapons.h"

QOV_RUNTIME_CLASS_ID(WeaponCorn, Weapon, class_ids::WeaponCorn)

WeaponCorn::WeaponCorn() {
    weaponType = 12;
    bHasShotCounter = true;
    soundFire = findGameResource<Sound>(u"cornWeaponSound");
}

int32_t WeaponCorn::pelletCount(int32_t level) {
    if (level >= 20) return 7;
    return std::min(level / 3 + 4, 6);
}

void WeaponCorn::setPowerLevel(int32_t level) {
    Weapon::setPowerLevel(level);
    const double p = std::clamp(double(level) / 10.0, 0.0, 1.0);
    autoFireInterval = 1.0 - 0.7 * p;
    refireDelay = 0.75 * (1.0 - 0.7 * p);
    heatPerShot = float(0.4 - 0.275 * p);
}

void WeaponCorn::local_fire(float x, float y, float z, float angle) {
    NetRole* role = NetRole::running();
    if (!role) return;
    NetRandom& random = role->random;
    const int32_t pellets = pelletCount(powerLevel);
    const float c = std::cos(angle), s = std::sin(angle);
    PlayerInfo* owner = playerInfo();
    for (int32_t i = 0; i < pellets; ++i) {
        // One shared draw per statement, in this order on every side.
        const float along = random.getF(30.0f) - 15.0f;
        const float r = random.getF(1.0f);
        const int32_t side = 2 * int32_t(random.getI(2)) - 1;
        const float pelletAngle = angle + float(side) * spreadOf(r);
        launchBullet(new BulletCorn0(), [&](BulletCorn0* pellet) {
            pellet->construct(owner, x + along * c, y + along * s, z, pelletAngle, kPelletSpeed);
        });
    }
    kickShip(-32.0f, 1.0f);
    shotCounter = nextInCycle(shotCounter);
    if (!Bullet::effectsHere()) return;
    const float p = std::clamp(float(powerLevel) / 10.0f, 0.0f, 1.0f);
    playFireSound(soundFire, x, y, z, 0.75f * p - 0.5f);
    if (Bullet::detailSetting() < 1) return;
    // The muzzle burst: two layers of fire (no smoke), then the sparks.
    addMuzzleFlare(new BurstEmitter(6, x, y, z, 10.0f, 50.0f, angle, 0.7853982f, 0.25f, 0.5f, 0u, 0xFFE78A00u,
                                    0xFFF0D5B4u, nullptr, nullptr, nullptr, 2.0, 3.0));
    if (Skin* spark = Bullet::findSkin(u"sparkB:0"))
        addMuzzleFlare(new DebrisEmitterParticles(spark, 7, x, y, z, angle, 0.7853982f, 10.0f, 100.0f, 0.5f, 1.0f, 8.0));
}
