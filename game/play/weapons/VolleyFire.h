// The fire body of a weapon whose volley is a fixed table (Weapon::volley): each shot's bullet
// made by its kind, registered, constructed for the weapon's player at the shot's start in the
// ship's frame and the fire angle plus the shot's angle, then released into the player shot
// layer, in table order on every side.
#pragma once

#include "weapons/Weapon.h"

template <class MakeBullet> void fireVolleyTable(Weapon& weapon, float x, float y, float z, float angle, MakeBullet make) {
    Weapon::VolleyShot shots[Weapon::kMaxVolley];
    const int32_t count = weapon.volley(shots, Weapon::kMaxVolley);
    PlayerInfo* owner = weapon.playerInfo();
    for (int32_t i = 0; i < count; ++i) {
        const Weapon::VolleyShot& s = shots[i];
        auto* bullet = make(s.kind);
        const V3 at = Weapon::volleyPoint(x, y, z, angle, s.forward, s.side);
        Weapon::launchBullet(bullet, [&](auto* b) { b->construct(owner, at.x, at.y, at.z, angle + s.angle); });
    }
}
