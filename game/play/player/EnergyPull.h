// A bent strip that orbits its owner's ship at a fixed radius and turning speed. Its circle is
// on the players' side (enemy shots test it) and it removes itself when it crashes into an
// enemy. Nothing in the game creates one: it exists through its class record. Hidden on the
// server; each side turns it by itself, the server correcting the angle every 100 network
// ticks. Where its sprite is not loaded it draws nothing.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "world/OwnedGameObject.h"

class ArcQuad;
class PlayerInfo;

class EnergyPull : public OwnedGameObject {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kCircleRadius = 32.0f;

    EnergyPull();
    void tick(double time, double dt) override;
    // After GameObject's: angular speed, angle, angle offset, radius (halves).
    void netSerializeState(Packet* packet) override;
    // Its circles join the players' side; the strip is bent to the orbit.
    void netPostReplicate() override;
    void onCrashCollision(CollisionCircle* own, CollisionCircle* other) override;

    // Calls on every side (and the clients' angle correction).
    void setup(PlayerInfo* player, float radius, float angularSpeed, float angleOffset);
    void local_setup(PlayerInfo* player, float radius, float angularSpeed, float angleOffset);
    void local_syncAngle(float value) { angle = value; }

    // The angle after a step, kept in [0, 2 pi).
    static float advanceAngle(float angle, float angularSpeed, double dt);

    float radius = 0.0f;
    float angularSpeed = 0.0f;
    float angleOffset = 0.0f;
    float angle = 0.0f;
    ArcQuad* arc = nullptr; // the strip (null without its sprite)

private:
    void bend();
};

// A radius that is not positive would divide the strip's bend by zero or flip it.
class EnergyPullRpcSetup final : public RpcCall<EnergyPullRpcSetup, &EnergyPull::local_setup, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
QOV_DECLARE_RPC(EnergyPullRpcSyncAngle, &EnergyPull::local_syncAngle, RPC::CLIENTS_ONLY);
// Sent by no side of this game (the game object's crash call reaches the body); it stays
// registered, as a peer may send it.
QOV_DECLARE_RPC(EnergyPullRpcOnCrash, &EnergyPull::onCrashCollision, RPC::BOTH_SIDES);
