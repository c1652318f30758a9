// The pulsing, wavering ring drawn around a player's ship for a time, in the player's colour,
// that bursts outwards and fades in its last moment (the ship shows it when it flies again).
// Hidden on the server; the server removes it when its time is up.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "world/OwnedGameObject.h"

class MeshSkin;
class PlayerInfo;

class RingEffect : public OwnedGameObject {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // The last stretch of its life, in which it bursts out and fades.
    static constexpr double kBurstTime = 0.39269908169872414;

    RingEffect();
    void tick(double time, double dt) override;
    // After GameObject's: the time left (half).
    void netSerializeState(Packet* packet) override;
    // The ring takes its player's colour.
    void netPostReplicate() override;

    // Call on every side.
    void setup(PlayerInfo* player, double duration);
    void local_setup(PlayerInfo* player, double duration);

    // The ring's two radii and its alpha (255 until the burst) for the time left.
    static void radiiFor(double timeLeft, float& inner, float& outer, int32_t& alpha);

    double timeLeft = 0.0;
    MeshSkin* mesh = nullptr; // the ring's own skin (null without its sprite)
};

QOV_DECLARE_RPC(RingEffectRpcSetup, &RingEffect::local_setup, RPC::BOTH_SIDES);
