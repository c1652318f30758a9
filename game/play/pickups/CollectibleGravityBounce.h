// The base of the pickups that fall (coins, food, popcorn, keys): a velocity and a gravity
// that pulls against the scroll direction, so pickups fall back the way the play field came
// from. Every side integrates the motion; the server decides the bounces off terrain and the
// visible area's edges (the floor edge halves the speed until the pickup comes to rest there
// and is removed) and corrects the clients after every bounce. With bouncing off, a pickup
// falls through and the server removes it once it has left the screen moving away.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "object/RpcCall.h"
#include "pickups/Collectible.h"

class CollectibleGravityBounce : public Collectible {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kGravity = 256.0f;
    // A floor rebound slower than this ends the pickup.
    static constexpr float kRestSpeed = 50.0f;
    // The edge gravity points at: the floor.
    enum Edge : int32_t { EDGE_RIGHT = 0, EDGE_TOP = 1, EDGE_LEFT = 2, EDGE_BOTTOM = 3 };

    CollectibleGravityBounce();

    // Gravity, the step, then (server) the bounces or the removal off screen.
    void tick(double time, double dt) override;
    // After Collectible's: velocity x and y (halves; z arrives as 0).
    void netSerializeState(Packet* packet) override;

    // The velocity of the bouncing launch, drawn on every side: angle over 2 pi, then speed
    // 100 to 300.
    static V3 bouncingLaunch();
    // Gravity's direction for a scroll angle: the angle itself and the edge it points at.
    static float gravityAngle(float scrollAngle);
    static Edge gravityEdge(float angle);

    // Server: the terrain's reflection of the velocity at the point.
    bool checkTerrainBounces(float x, float y, float z);

    // Calls on every side.
    void setMotion(const V3& at, const V3& v);
    void local_setMotion(const RpcPosition& at, const RpcPosition& v);
    // The body of a registered call that no side of this game sends (the motion call carries
    // the velocity); it stays, as a peer may send it.
    void local_constructVelocity(const RpcPosition& v);

    bool bBounce = true;
    float gravity = kGravity;
    V3 velocity;

protected:
    // The server's part of the tick: bounces or leaving the screen.
    void serverStep();
};

QOV_DECLARE_RPC(CollectibleGravityBounceRpcSetMotion, &CollectibleGravityBounce::local_setMotion, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(CollectibleGravityBounceRpcConstruct, &CollectibleGravityBounce::local_constructVelocity,
                RPC::BOTH_SIDES);
