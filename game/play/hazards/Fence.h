// An electric beam strung between two other objects (barriers in the fence waves): on and off
// on a fixed rhythm, announced by a warning while off, it destroys any ship that touches it
// while on. It follows its endpoints and dies when either of them is gone; it has no circle,
// so shots pass through it, and as a primary enemy it keeps its wave open.
#pragma once

#include "enemies/Enemy.h"
#include "fx/SoundSource.h"
#include "object/ReferenceLink.h"
#include "render/Renderable.h"

class Fence : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    enum { STATE_OFF = 0, STATE_ON = 1 };
    static constexpr int32_t kDamage = 1000;
    static constexpr int32_t kDamageKind = 4;

    // Not counted, primary; the endpoint sprites "fenceEndpoint:0".
    Fence();
    ~Fence() override;

    // After the enemy's: state and coming state, time in state (half), the endpoints, radius
    // and the two durations (halves).
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;
    void render() override;
    void local_onStateChange() override;
    // The enemy's death; display sides spark when the whole beam was on screen.
    void die(GameObject* killer) override;

    // Call on every side: the endpoints, the rhythm (off until the start delay, then on and
    // off for ever) and the scale.
    void construct(GameObject* a, GameObject* b, float endpointRadius, float scale, double onDuration,
                   double offDuration, double startDelay);
    void local_construct(GameObject* a, GameObject* b, float endpointRadius, double onDuration, double offDuration,
                         double startDelay, float scale);

    // Whether the warning shows now (display sides, while off).
    bool isWarning() const { return state == STATE_OFF && warningTimer <= 0.0; }
    GameObject* endpoint(int i) const;

    double warningLead = 1.0;
    ReferenceLink endpointA;
    ReferenceLink endpointB;
    Renderable endpointSpriteA;
    Renderable endpointSpriteB;
    float beamLength = 0.0f;
    double warningTimer = 0.0;
    SoundSource* pSound = nullptr;
    float endpointRadius = 0.0f;
    double onDuration = 0.0;
    double offDuration = 0.0;

private:
    bool dieSent_ = false;
};

QOV_DECLARE_RPC(FenceRpcConstruct, &Fence::local_construct, RPC::BOTH_SIDES);
