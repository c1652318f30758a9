// The Ion Blaster's volleys.
#include "weapons/WeaponIon.h"

#include "audio/Sound.h"
#include "controller/PlayerInfo.h"
#include "fx/GameResources.h"
#include "projectiles/BulletIon.h"
#include "world/ClassIdsWeapons.h"

QOV_RUNTIME_CLASS_ID(WeaponIon, Weapon, class_ids::WeaponIon)

namespace {

constexpr float kPi32 = 0.0981748f;  // pi / 32
constexpr float kPi16 = 0.1963495f;  // pi / 16
constexpr float k3Pi32 = 0.2945243f; // 3 pi / 32

} // namespace

WeaponIon::WeaponIon() {
    weaponType = 0;
    autoFireInterval = 0.25;
    heatPerShot = 0.125f;
    soundFire = findGameResource<Sound>(u"defaultWeaponSound");
}

int32_t WeaponIon::volley(VolleyShot* out, int32_t capacity) const {
    const int32_t level = powerLevel;
    int32_t n = 0;
    auto add = [&](bool heavy, float f, float s, float d) {
        if (n < capacity) out[n++] = VolleyShot{heavy ? 1 : 0, f, s, d};
    };
    if (level < 0) return 0;
    if (level == 0) {
        add(false, 0, 0, 0);
    } else if (level == 1) {
        add(false, 0, -7, 0);
        add(false, 0, 7, 0);
    } else if (level <= 4) {
        const float spread = level == 2 ? 0.0f : kPi32;
        add(level == 4, 0, 0, 0);
        add(false, -5, -10, -spread);
        add(false, -5, 10, spread);
    } else {
        // Levels 5 to 9 upgrade the centre, the inner pair and the outer pair in steps; from 10
        // all five are heavy, and from 20 a wider pair joins.
        bool centre = false, inner = false, outer = false;
        switch (level) {
        case 5: break;
        case 6: centre = true; break;
        case 7: inner = true; break;
        case 8: centre = inner = true; break;
        case 9: inner = outer = true; break;
        default: centre = inner = outer = true; break;
        }
        add(centre, 0, 0, 0);
        add(inner, -5, -10, -kPi32);
        add(inner, -5, 10, kPi32);
        add(outer, -10, -20, -kPi16);
        add(outer, -10, 20, kPi16);
        if (level >= 20) {
            add(true, -10, -20, -k3Pi32);
            add(true, -10, 20, k3Pi32);
        }
    }
    return n;
}

void WeaponIon::local_fire(float x, float y, float z, float angle) {
    VolleyShot shots[kMaxVolley];
    const int32_t count = volley(shots, kMaxVolley);
    PlayerInfo* owner = playerInfo();
    for (int32_t i = 0; i < count; ++i) {
        const VolleyShot& s = shots[i];
        BulletIon* bullet = s.kind == 1 ? new BulletIon1() : new BulletIon();
        const V3 at = volleyPoint(x, y, z, angle, s.forward, s.side);
        launchBullet(bullet, [&](BulletIon* b) { b->construct(owner, at.x, at.y, at.z, angle + s.angle); });
    }
    kickShip(-16.0f, 4.0f);
    playFireSound(soundFire, x, y, z, standardPitch(powerLevel));
}
