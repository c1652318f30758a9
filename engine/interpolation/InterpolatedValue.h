// A float that eases by itself from a start to a target along one of the easing curves, one
// step per tick of its owner, at a rate in progress per second; optionally an angle that takes
// the shorter way round. Owners embed it as a member (never as a child in the tree), tick it
// with their own clock and replicate it inside their own state.
#pragma once

#include <cstdint>

#include "object/QovBase.h"

class InterpolatedValue : public QovBase {
public:
    // value, start and target take the initial value; progress starts at 0.
    explicit InterpolatedValue(float initialValue = 0.0f, float rate = 1.0f, int32_t type = 1, bool bClamp = true,
                               bool bAngle = false);
    ~InterpolatedValue() override;

    // Advances progress by rate * dt and recomputes value; `time` is not used. An angle's
    // target is wrapped into one turn once the transition has reached its end.
    void tick(double time, double dt) override;
    // rate, start, target and progress as halves, after the base state. value is not sent:
    // the receiving side recomputes it on its next tick.
    void netSerializeState(Packet* packet) override;
    // No descriptors exist for these members: any property walk over one is a broken
    // invariant ("Unimplemented.").
    void addPropertiesTo(PropertyContainer* container) override;

    // The object's own netSerializeState, then the curve as a signed integer. A received
    // curve outside the known ones marks the packet bad and keeps the current curve, so
    // that no peer can make the next tick fatal.
    virtual void netSerializeWithType(Packet* packet);

    // Starts a transition from the current value to newTarget; newRate replaces the rate only
    // when it is above 0. An angle target is wrapped and then moved by a turn when that
    // makes the way shorter than half a turn.
    void setTarget(float newTarget, float newRate);
    // setTarget(newTarget, 0) unless newTarget (widened to a double) already is the target, so
    // that asking for the same target every frame does not restart the transition.
    void setTargetIfNew(float newTarget);
    // Moves the target of the running transition without restarting it.
    void retarget(float newTarget);
    // Jumps to v at once (wrapped for an angle), ending any transition.
    void setValue(float v);

    // The easing blend of the curve `type`; a curve outside 0..17 is fatal.
    static float interpolate(int32_t type, float from, float to, float t);

    float value;
    float rate;
    int32_t type;
    bool bClamp;
    bool bAngle;
    float start;
    float target;
    float progress = 0.0f;
};
