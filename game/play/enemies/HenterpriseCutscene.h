// A small copy of the Henterprise that drifts across the play field in a straight line,
// spinning slowly, and is knocked about by every shot that hits it: the push follows the line
// from its centre to the hit, the spin where it was struck, and its first hit can shake a coin
// out of it. It leaves by itself once it has flown out of sight. HenterpriseDrone is the one
// the game makes (the Henterprise's drone squadrons): not counted, worth one point.
#pragma once

#include <cstdint>

#include "enemies/Enemy.h"
#include "math/V3.h"
#include "object/RpcCall.h"

class HenterpriseCutscene : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    static constexpr int32_t kHealth = 10;
    static constexpr float kMinSpeed = 75.0f;
    static constexpr float kPush = 150.0f;

    // Immune to every damage kind but 0x20, counted, worth 999 points.
    HenterpriseCutscene();

    // Moves on every side; the server removes it once it is out of sight beyond an edge while
    // moving away from that edge.
    void tick(double time, double dt) override;
    // The enemy's state, the velocity's x and y and the spin (halves), the coin value.
    void netSerializeState(Packet* packet) override;
    // Server: the coin (first hit only), the push and the spin, sent to the clients; display
    // sides: the feather impact sound.
    void onHitEffect(GameObject* attacker, float x, float y, float z) override;
    // The enemy's death, then a flare on the display sides.
    void die(GameObject* killer) override;

    // Calls on every side (construct) and to the clients (syncMotion).
    void construct(float x, float y, float z, float speed, float angle, float scale, int32_t coin);
    virtual void local_construct(const RpcPosition& at, float speed, float angle, float scale, int32_t coin);
    void syncMotion(const V3& at, const V3& v, float rotationZ, float spinRate);
    void local_syncMotion(const RpcPosition& at, const RpcPosition& v, float rotationZ, float spinRate);

    // The push of one hit: n the unit vector from the centre to the hit, u the shot's
    // direction. Changes velocity and spin as every hit does (spin clamped to 2 pi either way,
    // the speed raised to 75 when it falls below; a push to a standstill keeps the old heading
    // at 75 so the ship never stands still on screen).
    static void push(V3& velocity, float& spin, const V3& n, const V3& u);
    // Whether a ship outside the visible area (left, top, right, bottom) is moving away from it.
    static bool isLeaving(const V3& at, const V3& velocity, const float area[4]);

    V3 velocity;
    float spin = 0.0f;
    int32_t coinValue = 0;
};

class HenterpriseDrone final : public HenterpriseCutscene {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    HenterpriseDrone();
};

// From a peer: a position, speed, angle or scale that is no finite number, a scale of no size
// or a coin value outside 0 (none) to 3 is refused with its message.
class HenterpriseCutsceneRpcConstruct final
    : public RpcCall<HenterpriseCutsceneRpcConstruct, &HenterpriseCutscene::local_construct, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
// From a peer: a position, velocity, rotation or spin that is no finite number is refused.
class HenterpriseCutsceneRpcSyncMotion final
    : public RpcCall<HenterpriseCutsceneRpcSyncMotion, &HenterpriseCutscene::local_syncMotion, RPC::CLIENTS_ONLY> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
