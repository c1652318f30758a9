// Riding shared tracks at an offset.
#include "formations/NavOnPathObject.h"

#include "formations/BezierPathObject.h"
#include "wire/Packet.h"
#include "world/ClassIdsFormations.h"

QOV_RUNTIME_CLASS_ID(NavOnPathObject, NavCommand, class_ids::NavOnPathObject)
QOV_RPC_CLASS(NavOnPathObjectRpcSetup, class_ids::NavOnPathObjectRpcSetup)

NavOnPathObject::NavOnPathObject() : pathObject(this) {}

NavOnPathObject::~NavOnPathObject() { pathObject.setTarget(nullptr); }

BezierPathObject* NavOnPathObject::getPathObject() const {
    return dynamic_cast<BezierPathObject*>(pathObject.getTarget());
}

void NavOnPathObject::netSerializeState(Packet* packet) {
    NavCommand::netSerializeState(packet);
    if (packet->hasError()) return;
    QovBase* track = pathObject.getTarget();
    packet->doPointer2(track);
    packet->doHalf(offset);
    if (packet->hasError() || packet->isWriting()) return;
    if (track && !dynamic_cast<BezierPathObject*>(track)) {
        packet->setError();
        return;
    }
    pathObject.setTarget(track);
}

void NavOnPathObject::setup(BezierPathObject* track, float o) { NavOnPathObjectRpcSetup::call(this, track, o); }

void NavOnPathObject::local_setup(BezierPathObject* track, float o) {
    pathObject.setTarget(track);
    offset = o;
}

void NavOnPathObject::onStart(float x, float y, float z, float h) {
    localTarget = V3(x, y, z);
    localHeading = h;
    ride();
    target = localTarget;
    heading = localHeading;
}

void NavOnPathObject::update(double) { ride(); }

void NavOnPathObject::ride() {
    if (BezierPathObject* track = getPathObject()) track->evaluate(&localTarget, offset, &localHeading);
}
