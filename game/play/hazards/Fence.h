// An electric beam strung between two other objects (barriers in the fence waves): on and off
// on a fixed rhythm, announced by a warning while off, it destroys any ship that touches it
// while on. It follows its endpoints and dies when either of them is gone; it has no circle,
// so shots pass through it, and as a primary enemy it keeps its wave open.
#pragma once

#include "enemies/Enemy.h"
#include "fx/SoundSource.h"
#include "object/ReferenceLink.h"
#include "render/Renderable.h"

class BeamStrip;
class ElectricityArcSkin;

class Fence : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    enum { STATE_OFF = 0, STATE_ON = 1 };
    static constexpr int32_t kDamage = 1000;
    static constexpr int32_t kDamageKind = 4;

    static constexpr uint32_t kWarningColour = 0xffff00ffu;
    static constexpr float kWarningScroll = -0.25f;
    static constexpr float kArcTaper = 0.25f;

    // Not counted, primary; the endpoint sprites "fenceEndpoint:0". Where the sprites are
    // loaded it draws as a jittering lightning arc cut from "electroBeam1:4" (16 knots at high
    // detail, 8 at low) and warns with a magenta strip of "warningBeam:0".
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
    BeamStrip* warningBeam = nullptr; // owned; never in the object tree
    float beamLength = 0.0f;
    double warningTimer = 0.0;
    SoundSource* pSound = nullptr;
    float endpointRadius = 0.0f;
    double onDuration = 0.0;
    double offDuration = 0.0;

private:
    ElectricityArcSkin* arc() const;
    bool dieSent_ = false;
};

QOV_DECLARE_RPC(FenceRpcConstruct, &Fence::local_construct, RPC::BOTH_SIDES);
