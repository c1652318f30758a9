// Travelling along shared tracks.
#include "formations/NavFollowPathObject.h"

#include <cmath>

#include "formations/BezierPathObject.h"
#include "math/Angles.h"
#include "wire/Packet.h"
#include "world/ClassIdsFormations.h"

QOV_RUNTIME_CLASS_ID(NavFollowPathObject, NavCommandEased, class_ids::NavFollowPathObject)
QOV_RPC_CLASS(NavFollowPathObjectRpcSetup, class_ids::NavFollowPathObjectRpcSetup)
QOV_RPC_CLASS(NavFollowPathObjectRpcSetReverseHeading, class_ids::NavFollowPathObjectRpcSetReverseHeading)

namespace {
} // namespace

NavFollowPathObject::NavFollowPathObject() : pathObject(this) {}

NavFollowPathObject::~NavFollowPathObject() { pathObject.setTarget(nullptr); }

BezierPathObject* NavFollowPathObject::getPathObject() const {
    return dynamic_cast<BezierPathObject*>(pathObject.getTarget());
}

void NavFollowPathObject::netSerializeState(Packet* packet) {
    NavCommandEased::netSerializeState(packet);
    if (packet->hasError()) return;
    QovBase* track = pathObject.getTarget();
    packet->doPointer2(track);
    packet->doHalf(curveStart);
    packet->doHalf(curveStop);
    packet->doBool(bReverseHeading);
    if (packet->hasError() || packet->isWriting()) return;
    if (track && !dynamic_cast<BezierPathObject*>(track)) {
        packet->setError();
        return;
    }
    pathObject.setTarget(track);
}

void NavFollowPathObject::setup(BezierPathObject* track, float a, float b, int32_t c, float s, bool timeBased) {
    NavFollowPathObjectRpcSetup::call(this, track, a, b, c, speedToSend(s), timeBased);
}
void NavFollowPathObject::setReverseHeading(bool r) { NavFollowPathObjectRpcSetReverseHeading::call(this, r); }

void NavFollowPathObject::local_setup(BezierPathObject* track, float a, float b, int32_t c, float s, bool timeBased) {
    pathObject.setTarget(track);
    curveStart = a;
    curveStop = b;
    local_setCurveEasing(c);
    local_setSpeed(s, timeBased);
}

void NavFollowPathObject::onStart(float x, float y, float z, float h) {
    localTarget = V3(x, y, z);
    localHeading = h;
    const BezierPathObject* track = getPathObject();
    startProgress(std::fabs(curveStop - curveStart) * (track ? track->path.getLength() : 0.0f));
    placeAt(eased());
    target = localTarget;
    heading = localHeading;
}

void NavFollowPathObject::placeAt(float f) {
    const BezierPathObject* track = getPathObject();
    if (!track) return;
    // The fraction is an offset from the track's phase, as every rider's is.
    track->evaluate(&localTarget, curveStart + (curveStop - curveStart) * f, &localHeading);
    if (bReverseHeading) localHeading += kAnglePi;
}
