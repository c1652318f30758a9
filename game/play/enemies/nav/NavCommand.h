// One step of an enemy's movement: a target position and heading that its Navigator blends the
// enemy toward, optionally relative to a formation object, with an optional duration. Commands
// are registered objects; the server decides when one starts (the start call runs the class's
// start on every side, so the shared numbers it draws agree).
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "object/ObjectRef.h"
#include "object/QovBase.h"
#include "object/ReferenceLink.h"
#include "object/RpcCall.h"

class Navigator;

class NavCommand : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    NavCommand();

    // After the child list: target x/y (halves), heading, finished, started, curve, rate,
    // influence, duration, elapsed, the formation reference.
    void netSerializeState(Packet* packet) override;

    // The class's own update, then the formation's transform on the target, the influence and
    // the duration.
    void tick(double time, double dt) override;
    // The class's own movement of the target (empty here: the target stays).
    virtual void update(double dt);
    // Runs on every side when the server starts the command, from the given position/heading.
    virtual void onStart(float x, float y, float z, float heading);
    // Whether the Navigator blends toward this command (a blend curve is set).
    bool interpolates() const { return curve != 0; }
    // The blend curves are 1 to this (0: none); another is taken as none.
    static constexpr int32_t kLastCurve = 17;
    // Elapsed 0, not finished, not started; influence 0 when blending, else 1.
    void restart();

    // Calls on every side.
    void setDuration(double seconds);
    void setInfluenceInterpolation(int32_t curve, float rate);
    void setAttachedFormation(QovBase* formation);
    void start(float x, float y, float z, float heading);
    void local_setDuration(double seconds) { duration = seconds; }
    void local_setInfluenceInterpolation(int32_t curve, float rate);
    void local_setAttachedFormation(QovBase* formation) { formation_.setTarget(formation); }
    void local_start(float x, float y, float heading);
    // The formation whose frame the command's target is given in (null: the world's).
    QovBase* attachedFormation() const { return formation_.getTarget(); }

    ObjectRef<Navigator> navigator; // calls of a peer may move a command between navigators
    V3 target;         // where the command puts the enemy (world frame, formation applied)
    float heading = 0.0f;
    V3 localTarget;    // before the formation's transform
    float localHeading = 0.0f;
    bool bFinished = false;
    bool bStarted = false;
    int32_t curve = 0;
    float rate = 0.0f;
    float influence = 1.0f;
    double duration = -1.0;
    double elapsed = 0.0;

protected:
    ReferenceLink formation_;
};

QOV_DECLARE_RPC(NavCommandRpcSetDuration, &NavCommand::local_setDuration, RPC::BOTH_SIDES);
QOV_DECLARE_RPC_RANGED(NavCommandRpcSetInfluenceInterpolation, &NavCommand::local_setInfluenceInterpolation,
                       RPC::BOTH_SIDES, {0, 0, NavCommand::kLastCurve});
QOV_DECLARE_RPC(NavCommandRpcSetAttachedFormation, &NavCommand::local_setAttachedFormation, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(NavCommandRpcStart, &NavCommand::local_start, RPC::BOTH_SIDES);
