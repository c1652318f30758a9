// Beam weapons: switching, the interval's hit tests and the rows of outlets.
#include "weapons/WeaponBeam.h"

#include "controller/Spawn.h"
#include "net/NetRole.h"
#include "projectiles/outlets/OutletContinuous.h"
#include "world/ClassIdsWeapons.h"

QOV_RUNTIME_CLASS(WeaponBeam, Weapon, nullptr)
QOV_RPC_CLASS(WeaponBeamRpcBeamsOn, class_ids::WeaponBeamRpcBeamsOn)
QOV_RPC_CLASS(WeaponBeamRpcBeamsOff, class_ids::WeaponBeamRpcBeamsOff)

void WeaponBeam::fire() {
    for (BasicLink* c = firstChild; c; c = c->next)
        if (auto* outlet = dynamic_cast<OutletContinuous*>(c); outlet && !c->bDeleted) outlet->server_onFire(true);
    kickShip(-8.0f, 4.0f);
}

void WeaponBeam::beamsOn() { WeaponBeamRpcBeamsOn::call(this); }

void WeaponBeam::beamsOff() { WeaponBeamRpcBeamsOff::call(this); }

void WeaponBeam::local_beamsOn() {
    for (BasicLink* c = firstChild; c; c = c->next)
        if (auto* outlet = dynamic_cast<OutletContinuous*>(c); outlet && !c->bDeleted) outlet->setOn(true);
}

void WeaponBeam::local_beamsOff() {
    for (BasicLink* c = firstChild; c; c = c->next)
        if (auto* outlet = dynamic_cast<OutletContinuous*>(c); outlet && !c->bDeleted) outlet->setOn(false);
}

void WeaponBeam::buildOutlets(int32_t level, const OutletRow* rows, int32_t count, OutletContinuous* (*make)()) {
    Weapon::setPowerLevel(level);
    rpcDestroyChildren();
    NetRole* role = NetRole::running();
    if (!role || level < 0) return;
    for (int32_t i = 0; i < count; ++i) {
        const OutletRow& row = rows[i];
        spawnInLayer(this, make(), [&](OutletContinuous* outlet) {
            outlet->rpcSetup(playerInfo(), row.x, row.y, row.angleOffset, row.coneAngle, row.damage, row.power);
        });
    }
}

const WeaponBeam::OutletRow* WeaponBeam::singleRow(const OutletRow (&rows)[12], int32_t level, int32_t& count) {
    count = level < 0 ? 0 : 1;
    if (level < 0) return nullptr;
    return &rows[level < 10 ? level : (level < 20 ? 10 : 11)];
}
