// An electric arc of fixed length along a direction from the point of the boss part that
// emits it; it hurts the first player circle that its band meets (half-width: half its hit
// width; also where the circle was at the frame's start), only while it is fully there. The
// sweeping kind turns its direction from a start to an end angle over its life.
#pragma once

#include "interpolation/InterpolatedValue.h"
#include "object/RpcCall.h"
#include "projectiles/BeamProjectile.h"

class BulletElectricityArc : public BeamProjectile {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    BulletElectricityArc();
    // After the game object's: progress, rate, fade.
    void netSerializeState(Packet* packet) override;
    // The arc's skin from the reference sprite: smooth, 16 knots (8 at detail 0).
    void netPostReplicate() override;
    void tick(double time, double dt) override;

    // Call on every side: the emitter, the origin, the direction, the life's rate and fade.
    void construct(QovBase* source, float x, float y, float z, float angle, double rate, double fade);
    void local_construct(QovBase* source, const RpcPosition& at, float angle, double rate, double fade);

    // The drawn intensity at a progress: rising, full, falling.
    static float envelopeAt(float p, double fade);

    float taper = 0.0f;
    float length = 0.0f;
    float widthScale = 1.0f;
    float hitWidth = 0.0f;
    float arcScale = 1.0f;

protected:
    void setKind(const char16_t* soundName, const char16_t* spriteName, float soundSpeed, float scroll, float taper,
                 float length, float widthScale, float hitWidth, float scale);
};

class BulletElectricityArcSweep : public BulletElectricityArc {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    BulletElectricityArcSweep();
    // After the arc's: the turning value's state.
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;

    void construct(QovBase* source, float x, float y, float z, float startAngle, float endAngle, double rate,
                   double fade);
    void local_constructSweep(QovBase* source, const RpcPosition& at, float startAngle, float endAngle, double rate,
                              double fade);

    InterpolatedValue turning{0.0f, 1.0f, 1, true, true};
};

class BulletElectricityArc1 : public BulletElectricityArc {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletElectricityArc1();
};
class BulletElectricityArc5 : public BulletElectricityArc {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletElectricityArc5();
};
class BulletElectricityArcSweep1 : public BulletElectricityArcSweep {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletElectricityArcSweep1();
};

QOV_DECLARE_RPC(BulletElectricityArcRpcConstruct, &BulletElectricityArc::local_construct, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(BulletElectricityArcSweepRpcConstruct, &BulletElectricityArcSweep::local_constructSweep,
                RPC::BOTH_SIDES);
