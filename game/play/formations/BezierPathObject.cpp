// Shared tracks.
#include "formations/BezierPathObject.h"

#include <algorithm>
#include <cmath>

#include "wire/Packet.h"
#include "world/ClassIdsFormations.h"

QOV_RUNTIME_CLASS_ID(BezierPathObject, QovBase, class_ids::BezierPathObject)
QOV_RPC_CLASS(BezierPathObjectRpcSetup, class_ids::BezierPathObjectRpcSetup)
QOV_RPC_CLASS(BezierPathObjectRpcAddVertex, class_ids::BezierPathObjectRpcAddVertex)
QOV_RPC_CLASS(BezierPathObjectRpcSetLooping, class_ids::BezierPathObjectRpcSetLooping)
QOV_RPC_CLASS(BezierPathObjectRpcCloseLoop, class_ids::BezierPathObjectRpcCloseLoop)

namespace {
// Styles beyond the three known ones would reach the path's fatal report.
int32_t knownStyle(int32_t style) {
    return style >= BezierPath::STYLE_BEZIER && style <= BezierPath::STYLE_MIXED ? style : BezierPath::STYLE_BEZIER;
}
} // namespace

float BezierPathObject::wrapOrClamp(float t) const {
    if (bLooping) {
        t = std::fmod(t, 1.0f);
        if (t < 0.0f) t += 1.0f;
        // -1e-9 + 1 rounds to 1 itself.
        if (t >= 1.0f) t = 0.0f;
        return t;
    }
    return std::clamp(t, 0.0f, 1.0f);
}

void BezierPathObject::tick(double time, double dt) {
    QovBase::tick(time, dt);
    phase = wrapOrClamp(phase + phaseRate * static_cast<float>(dt));
}

void BezierPathObject::netSerializeState(Packet* packet) {
    QovBase::netSerializeState(packet);
    if (packet->hasError()) return;
    path.netSerializeState(packet);
    packet->doInt(pathStyle);
    packet->doHalf(headingOffset);
    packet->doHalf(phaseRate);
    packet->doHalf(phase);
    packet->doBool(bLooping);
    if (!packet->isWriting() && (pathStyle < 0 || pathStyle > 2)) packet->setError();
}

void BezierPathObject::netPostReplicate() {
    QovBase::netPostReplicate();
    path.style = knownStyle(pathStyle);
}

void BezierPathObject::evaluate(V3* out, float curveOffset, float* heading) const {
    const float t = wrapOrClamp(phase + curveOffset);
    if (path.isEmpty()) {
        // Riders before the track has its vertices stand at the origin instead of stopping
        // the program.
        *out = V3();
        if (heading) *heading = headingOffset;
        return;
    }
    path.evaluateStyle(out, t * path.getLength(), heading);
    if (heading) *heading += headingOffset;
}

void BezierPathObject::setup(int32_t style, float rate, float offset) {
    // A style the path does not have is the curve's, here already: a peer refuses it.
    BezierPathObjectRpcSetup::call(this, knownStyle(style), rate, offset);
}
void BezierPathObject::addVertex(float x, float y, float, float tx, float ty, float) {
    BezierPathObjectRpcAddVertex::call(this, x, y, tx, ty);
}
void BezierPathObject::setLooping(bool looping) { BezierPathObjectRpcSetLooping::call(this, looping); }
void BezierPathObject::closeLoop() { BezierPathObjectRpcCloseLoop::call(this); }

void BezierPathObject::local_setup(int32_t style, float rate, float offset) {
    pathStyle = knownStyle(style);
    phaseRate = rate;
    headingOffset = offset;
    // The style also reaches the path here, so a set-up sent after the post-replication
    // calls is not evaluated with the default style.
    path.style = pathStyle;
}

void BezierPathObject::local_addVertex(float x, float y, float tx, float ty) {
    // A peer's path is bounded like every list it sends (a state with more segments is refused).
    if (path.segments.size() >= size_t(BezierPath::kMaxWireSegments)) return;
    path.addVertex(x, y, 0.0f, tx, ty, 0.0f);
}

void BezierPathObject::local_closeLoop() {
    path.closeLoop();
    bLooping = true;
}
