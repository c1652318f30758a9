// The Laser Cannon: its rows of outlets and its shot.
#include "weapons/WeaponLaser.h"

#include "audio/Sound.h"
#include "controller/Spawn.h"
#include "fx/GameResources.h"
#include "net/NetRole.h"
#include "projectiles/outlets/OutletLaser.h"
#include "projectiles/outlets/OutletLaser1.h"
#include "projectiles/outlets/OutletLaser2.h"
#include "projectiles/outlets/OutletLaser3.h"
#include "weapons/WeaponHost.h"
#include "world/ClassIdsWeapons.h"

QOV_RUNTIME_CLASS_ID(WeaponLaser, Weapon, class_ids::WeaponLaser)

namespace {

constexpr float kRearTurn = 0.0490874f; // pi / 64
constexpr float kSideTurn = 0.0245437f; // pi / 128
constexpr int32_t kNone = -1;

// Kinds of the rear pair, the side pair and the front outlet for levels 0 to 9, 10 to 19 and
// 20 on.
constexpr int32_t kKinds[12][3] = {
    {kNone, kNone, 0}, {kNone, kNone, 1}, {kNone, kNone, 2}, {kNone, kNone, 3}, {kNone, 0, 3}, {kNone, 1, 3},
    {kNone, 2, 3},     {kNone, 3, 3},     {0, 3, 3},         {1, 3, 3},         {2, 3, 3},     {3, 3, 3},
};

} // namespace

WeaponLaser::WeaponLaser() {
    weaponType = kType;
    autoFireInterval = 0.35;
    heatPerShot = 0.175f;
    fireSound = findGameResource<Sound>(u"laserWeaponSound");
}

int32_t WeaponLaser::rowsOf(int32_t level, OutletRow out[5]) {
    if (level < 0) return 0;
    const int32_t* kinds = kKinds[level < 10 ? level : (level < 20 ? 10 : 11)];
    int32_t n = 0;
    if (kinds[0] != kNone) {
        out[n++] = {kinds[0], -10.0f, -20.0f, -kRearTurn};
        out[n++] = {kinds[0], -10.0f, 20.0f, kRearTurn};
    }
    if (kinds[1] != kNone) {
        out[n++] = {kinds[1], 5.0f, -10.0f, -kSideTurn};
        out[n++] = {kinds[1], 5.0f, 10.0f, kSideTurn};
    }
    out[n++] = {kinds[2], 12.0f, 0.0f, 0.0f};
    return n;
}

OutletLaser* WeaponLaser::makeOutlet(int32_t kind) {
    switch (kind) {
    case 1:
        return new OutletLaser1();
    case 2:
        return new OutletLaser2();
    case 3:
        return new OutletLaser3();
    default:
        return new OutletLaser();
    }
}

void WeaponLaser::fire() {
    Weapon::fire();
    for (BasicLink* c = firstChild; c; c = c->next)
        if (auto* outlet = dynamic_cast<OutletLaser*>(c); outlet && !c->bDeleted) outlet->server_onFire();
    kickShip(-8.0f, 4.0f);
}

void WeaponLaser::local_fire(float x, float y, float z, float) {
    playFireSound(fireSound, x, y, z, standardPitch(powerLevel));
}

void WeaponLaser::setPowerLevel(int32_t level) {
    Weapon::setPowerLevel(level);
    rpcDestroyChildren();
    NetRole* role = NetRole::running();
    if (!role) return;
    OutletRow rows[5];
    const int32_t n = rowsOf(level, rows);
    for (int32_t i = 0; i < n; ++i) {
        spawnInLayer(this, makeOutlet(rows[i].kind), [&](OutletLaser* outlet) {
            outlet->rpcSetup(playerInfo(), rows[i].x, rows[i].y, rows[i].angleOffset);
        });
    }
}
