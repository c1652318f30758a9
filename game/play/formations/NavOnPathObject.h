// A step that rides a shared track at a fixed offset from its moving phase, for ever.
#pragma once

#include "enemies/nav/NavCommand.h"
#include "object/ReferenceLink.h"

// Complete, because the set-up call carries the track.
#include "formations/BezierPathObject.h"

class NavOnPathObject : public NavCommand {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    NavOnPathObject();
    ~NavOnPathObject() override;

    // After the command's: the track and the offset.
    void netSerializeState(Packet* packet) override;
    void onStart(float x, float y, float z, float heading) override;
    void update(double dt) override;

    BezierPathObject* getPathObject() const;

    // Call on every side.
    void setup(BezierPathObject* pathObject, float offset);
    void local_setup(BezierPathObject* pathObject, float offset);

    ReferenceLink pathObject;
    float offset = 0.0f;

protected:
    // Target and heading from the track at the offset (kept while the track is gone).
    void ride();
};

QOV_DECLARE_RPC(NavOnPathObjectRpcSetup, &NavOnPathObject::local_setup, RPC::BOTH_SIDES);
