// Bezier moves with vertices glued to the level.
#include "enemies/nav/NavBezierGlued.h"

#include "enemies/nav/LevelCamera.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(NavBezierGlued, NavBezierBase, class_ids::NavBezierGlued)
QOV_RPC_CLASS(NavBezierGluedRpcSetGlue, class_ids::NavBezierGluedRpcSetGlue)

void NavBezierGlued::netSerializeState(Packet* packet) {
    NavBezierBase::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doBool(bGlueFirst);
    packet->doBool(bGlueLast);
    packet->doBool(bGlueAll);
    packet->doFloat(cameraAtSetup.x);
    packet->doFloat(cameraAtSetup.y);
    packet->doFloat(applied.x);
    packet->doFloat(applied.y);
}

void NavBezierGlued::local_setSpeed(float s, bool timeBased) {
    NavBezierBase::local_setSpeed(s, timeBased);
    cameraAtSetup = levelCameraPosition();
}

void NavBezierGlued::onStart(float x, float y, float z, float h) {
    const V3 camera = levelCameraPosition();
    const V3 shift(cameraAtSetup.x - camera.x, cameraAtSetup.y - camera.y, 0.0f);
    std::vector<BezierPath::Vertex> list = path.vertices();
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (!(bGlueAll || (bGlueFirst && i == 0) || (bGlueLast && i + 1 == n))) continue;
        list[i].position.x += shift.x - applied.x;
        list[i].position.y += shift.y - applied.y;
    }
    if (n > 0) path.setVertices(list, path.bLooping);
    applied = shift;
    NavBezierBase::onStart(x, y, z, h);
}

void NavBezierGlued::setGlue(bool first, bool last, bool all) { NavBezierGluedRpcSetGlue::call(this, first, last, all); }

void NavBezierGlued::local_setGlue(bool first, bool last, bool all) {
    bGlueFirst = first;
    bGlueLast = last;
    bGlueAll = all;
}
