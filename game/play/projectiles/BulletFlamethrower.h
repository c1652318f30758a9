// The flamethrower satellite's flame: an invisible burning point that rushes 400 units ahead in
// half a second (progress at rate 2.0), its hit radius growing from 16 to 32. About 22 times a
// second it burns every enemy circle it overlaps for 700 - 600 x progress (truncated); every
// frame it burns away the enemy projectiles within its radius. Its hits never spend it: the
// flame ends only at the end of its path, after the burns of that frame.
#pragma once

#include <cstdint>

#include "interpolation/InterpolatedVector.h"
#include "object/RpcCall.h"
#include "projectiles/Bullet.h"

class BulletFlamethrower : public Bullet {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kReach = 400.0f;
    static constexpr double kHitInterval = 0.045;

    BulletFlamethrower();
    // After the game object's: the path's state.
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;

    // The hit radius and the burn's damage at a progress.
    static float radiusAt(float p) { return 16.0f + 16.0f * p; }
    static int32_t damageAt(float p) { return static_cast<int32_t>(700.0f - 600.0f * p); }

    // Calls on every side.
    void construct(PlayerInfo* player, float x, float y, float z, float angle);
    void local_construct(PlayerInfo* player, const RpcPosition& at, float angle);
    void setDamage(int32_t value);
    void local_setDamage(int32_t value) { hitDamage = value; }

    InterpolatedVector path{1, 2.0f};
    double hitTimer = 0.0;
    double hitInterval = kHitInterval;
};

QOV_DECLARE_RPC(BulletFlamethrowerRpcConstruct, &BulletFlamethrower::local_construct, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(BulletFlamethrowerRpcSetDamage, &BulletFlamethrower::local_setDamage, RPC::BOTH_SIDES);
