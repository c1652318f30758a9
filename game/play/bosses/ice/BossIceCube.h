// One block of the ice boss's body. The boss makes one for every marked spot of its layout
// parts and tells it which part carries it and where; the cube spirals in from afar onto its
// place over 8 s while it fades in, then follows its place on the moving boss, can be hit, and
// breaks into a small burst of sparks. The boss lives as long as any cube.
#pragma once

#include <cstdint>

#include "enemies/Enemy.h"
#include "object/RpcCall.h"

class Texture;

class BossIceCube final : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kParts = 5;
    static constexpr int32_t kHealth = 1000;
    static constexpr double kArrival = 8.0;
    enum : int32_t { STATE_ARRIVING = 1, STATE_IN_PLACE = 2 };

    // 1000 points, a tenth of a weapon atom's chance, its frame phase, speed and turn from the
    // local generator (looks only).
    BossIceCube();

    // Calls on every side: the part, the place on it and the size.
    void construct(int32_t part, float x, float y, float size);
    void local_construct(int32_t part, float x, float y, float size);

    // The spiral flight in, then the place the boss wrote; the frames where the game is shown.
    void tick(double time, double dt) override;
    // After the enemy's: the state, the part, the place, the world place and the spiral phases.
    void netSerializeState(Packet* packet) override;
    // In place: the circle takes hits.
    void local_onStateChange() override;
    // The enemy's death, then sparks and a crack where the game is shown.
    void die(GameObject* killer) override;

    // The offset of the spiral flight at progress p in [0, 1]: 500 (1 - p)^2 units out.
    static V3 spiralOffset(float p, float phaseA, double phaseB);
    // The alpha of the fade-in after t seconds of the flight.
    static uint32_t fadeAlpha(double t);

    int32_t part = 0;
    float localX = 0.0f, localY = 0.0f;
    V3 world;
    float framePhase = 0.0f;
    float frameSpeed = 0.0f;
    float spiralA = 0.0f;
    double spiralB = 0.0;

private:
    Texture* sheet_ = nullptr;
};

// fmod(x, 1) of a float, as a double (the remainder keeps the sign of x).
double fmodOne(float x);

// The construct call: a place or size that is no finite number or a part outside the five from
// a peer is refused.
class BossIceCubeRpcConstruct final
    : public RpcCall<BossIceCubeRpcConstruct, &BossIceCube::local_construct, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
