// A frying pan that circles its player's ship at a fixed distance, runs forth and back through
// the frames of its texture once a second (clients), keeps its angle in step with the server
// and is taken away when it crashes into an enemy (it hurts nothing). Nothing in the game
// makes one yet; the class is registered so a creation command can.
//
// The pan's texture "fryingPan" is not part of the program's data: it is looked up as an
// optional resource, so a pan made without it works and draws nothing. A pan whose owner or
// owner's ship is missing (a client still joining, a ship lost between frames) stays where it
// is until both are there.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "world/OwnedGameObject.h"

class PlayerInfo;
class Texture;

class FryingPan : public OwnedGameObject {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // The pan's circle: offset along its own x and radius.
    static constexpr float kCircleOffsetX = -14.0f;
    static constexpr float kCircleRadius = 22.0f;
    // The server resends the angle every this many network ticks.
    static constexpr int32_t kAngleResyncTicks = 100;

    FryingPan();

    // Server: the owner and the orbit (to every side), and the pan's circle (registered, set
    // up, post-replicated and made the pan's on every side).
    virtual void setup(PlayerInfo* owner, float radius, float speed, float offset);
    // Every side: the orbit (halves).
    void local_setOrbit(float radius, float speed, float offset);

    void tick(double time, double dt) override;
    // After GameObject's: angular speed, angle, angle offset, orbit radius (halves).
    void netSerializeState(Packet* packet) override;
    // The circles join the players' circle list, which enemy shots test.
    void netPostReplicate() override;
    // The server takes the pan away; nothing is damaged.
    void onCrashCollision(CollisionCircle* own, CollisionCircle* other) override;

    // Clients: the server's angle.
    void setAngle(float value);
    void local_setAngle(float value);

    // The animation frame for a phase in [0, 1) among `frames` skins: forward over the first
    // half second, back over the second.
    static int32_t frameAt(float phase, int32_t frames);

    Texture* texture = nullptr; // the frames (not owned; null without the optional resource)
    float animationPhase = 0.0f;
    float orbitRadius = 0.0f;
    float angularSpeed = 0.0f;
    float angleOffset = 0.0f;
    float angle = 0.0f;
    int32_t frame = 0;
};

QOV_DECLARE_RPC(FryingPanRpcSetAngle, &FryingPan::local_setAngle, RPC::CLIENTS_ONLY);
QOV_DECLARE_RPC(FryingPanRpcSetup, &FryingPan::local_setOrbit, RPC::BOTH_SIDES);
