// A step that travels along a shared track from one fraction to another at a speed (per
// second, or in units along the track), eased by a curve, taking its point and heading from
// the track as it is at that moment; it finishes at the end fraction.
#pragma once

#include <cstdint>

#include "enemies/nav/NavCommandEased.h"
#include "object/ReferenceLink.h"

// Complete, because the set-up call carries the track.
#include "formations/BezierPathObject.h"

class NavFollowPathObject : public NavCommandEased {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    NavFollowPathObject();
    ~NavFollowPathObject() override;

    // After the eased command's: the track, the range and the reversed-heading flag.
    void netSerializeState(Packet* packet) override;
    void onStart(float x, float y, float z, float heading) override;
    void placeAt(float easedProgress) override;

    BezierPathObject* getPathObject() const;

    // Calls on every side.
    void setup(BezierPathObject* pathObject, float start, float stop, int32_t curve, float speed, bool bTimeBased);
    void setReverseHeading(bool reversed);
    void local_setup(BezierPathObject* pathObject, float start, float stop, int32_t curve, float speed,
                     bool bTimeBased);
    void local_setReverseHeading(bool reversed) { bReverseHeading = reversed; }

    ReferenceLink pathObject;
    float curveStart = 0.0f;
    float curveStop = 1.0f;
    bool bReverseHeading = false;
};

QOV_DECLARE_RPC_RANGED(NavFollowPathObjectRpcSetup, &NavFollowPathObject::local_setup, RPC::BOTH_SIDES,
                       {4, 0, NavCommandEased::kFastest});
QOV_DECLARE_RPC(NavFollowPathObjectRpcSetReverseHeading, &NavFollowPathObject::local_setReverseHeading,
                RPC::BOTH_SIDES);
