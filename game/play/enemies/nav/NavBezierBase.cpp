// Moves along Bezier paths.
#include "enemies/nav/NavBezierBase.h"

#include <algorithm>
#include <cmath>

#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(NavBezierBase, NavCommandEased, class_ids::NavBezierBase)
QOV_RPC_CLASS(NavBezierBaseRpcAddPathVertex, class_ids::NavBezierBaseRpcAddPathVertex)
QOV_RPC_CLASS(NavBezierBaseRpcClosePathLoop, class_ids::NavBezierBaseRpcClosePathLoop)
QOV_RPC_CLASS(NavBezierBaseRpcSetPathStyle, class_ids::NavBezierBaseRpcSetPathStyle)
QOV_RPC_CLASS(NavBezierBaseRpcSetCurveRange, class_ids::NavBezierBaseRpcSetCurveRange)

void NavBezierBase::netSerializeState(Packet* packet) {
    NavCommandEased::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(path.style);
    packet->doHalf(curveStart);
    packet->doHalf(curveStop);
    if (!packet->isWriting() && (path.style < 0 || path.style > 2)) {
        packet->setError();
        return;
    }
    path.netSerializeState(packet);
}

void NavBezierBase::onStart(float, float, float, float) {
    startProgress(std::fabs(curveStop - curveStart) * path.getLength());
    if (!path.isEmpty()) placeAt(eased());
}

void NavBezierBase::placeAt(float f) {
    if (path.isEmpty()) {
        bFinished = true;
        return;
    }
    const float distance = (curveStart + (curveStop - curveStart) * f) * path.getLength();
    path.evaluateStyle(&localTarget, distance, &localHeading);
}

void NavBezierBase::addPathVertex(float x, float y, float, float tx, float ty, float) {
    NavBezierBaseRpcAddPathVertex::call(this, x, y, tx, ty);
}
void NavBezierBase::local_addPathVertex(float x, float y, float tx, float ty) {
    // A peer's path is bounded like every list it sends (a state with more segments is refused).
    if (path.segments.size() >= size_t(BezierPath::kMaxWireSegments)) return;
    path.addVertex(x, y, 0.0f, tx, ty, 0.0f);
}
void NavBezierBase::closeLoop() { NavBezierBaseRpcClosePathLoop::call(this); }
void NavBezierBase::setPathStyle(int32_t style) {
    // A style the path does not have changes nothing, so it is not sent (a peer refuses it).
    if (style >= BezierPath::STYLE_BEZIER && style <= BezierPath::STYLE_MIXED)
        NavBezierBaseRpcSetPathStyle::call(this, style);
}
void NavBezierBase::local_setPathStyle(int32_t style) {
    if (style >= BezierPath::STYLE_BEZIER && style <= BezierPath::STYLE_MIXED) path.style = style;
}
void NavBezierBase::setCurveRange(float a, float b) {
    NavBezierBaseRpcSetCurveRange::call(this, std::clamp(a, -kLargestFraction, kLargestFraction),
                                        std::clamp(b, -kLargestFraction, kLargestFraction));
}
