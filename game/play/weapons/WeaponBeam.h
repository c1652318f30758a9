// The continuous-beam weapons' common part: the beams switch on when firing starts and off
// when it stops (calls on every side), and each firing interval every outlet makes its one
// hit test on the server. The weapons fire through their outlets only; their fire call is
// never sent. A power level builds its row of outlets afresh on every side.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "weapons/Weapon.h"

class OutletContinuous;

class WeaponBeam : public Weapon {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // One outlet of a level's row: where it sits on the ship, how it is turned, its cone,
    // its damage per hit and the strength of its look.
    struct OutletRow {
        float x, y, angleOffset, coneAngle;
        int32_t damage;
        float power;
    };

    // Server: every outlet's hit test with damage, then the recoil kick (-8, 4).
    void fire() override;
    void onFireStart() override { beamsOn(); }
    void onFireStop() override { beamsOff(); }

    // Calls on every side.
    void beamsOn();
    void beamsOff();
    // Their bodies: every outlet switched on (off), in child order.
    virtual void local_beamsOn();
    virtual void local_beamsOff();

    // The row of a weapon with one outlet per level: its rows for levels 0 to 9, 10 to 19 and
    // 20 on; count 1 (0 below level 0, with no row).
    static const OutletRow* singleRow(const OutletRow (&rows)[12], int32_t level, int32_t& count);

protected:
    WeaponBeam() = default;
    // Stores the level (base), destroys the old outlets on every side and builds the row's,
    // each made, registered, set up, post-replicated and added in order.
    void buildOutlets(int32_t level, const OutletRow* rows, int32_t count, OutletContinuous* (*make)());
};

QOV_DECLARE_RPC(WeaponBeamRpcBeamsOn, &WeaponBeam::local_beamsOn, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(WeaponBeamRpcBeamsOff, &WeaponBeam::local_beamsOff, RPC::BOTH_SIDES);
