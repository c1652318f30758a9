// Path moves with thickness ramps for grids.
#include "formations/NavGotoBezier.h"

#include <algorithm>

#include "math/Easing.h"
#include "wire/Packet.h"
#include "world/ClassIdsFormations.h"

QOV_RUNTIME_CLASS_ID(NavGotoBezier, NavBezierBase, class_ids::NavGotoBezier)
QOV_RPC_CLASS(NavGotoBezierRpcSetOffCenter, class_ids::NavGotoBezierRpcSetOffCenter)
QOV_RPC_CLASS(NavGotoBezierRpcSetSqueeze, class_ids::NavGotoBezierRpcSetSqueeze)

namespace {
// Curves outside the known ones are read as linear, so a peer cannot reach the fatal report.
int32_t knownCurve(int32_t c) { return c < 0 || c > 17 ? 1 : c; }
} // namespace

void NavGotoBezier::netSerializeState(Packet* packet) {
    NavBezierBase::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(offCenterStart);
    packet->doHalf(offCenterStop);
    packet->doInt(offCenterInterp);
    packet->doHalf(squeezeStart);
    packet->doHalf(squeezeStop);
    packet->doInt(squeezeInterp);
    if (!packet->isWriting()) {
        if (offCenterInterp != 0) offCenterInterp = knownCurve(offCenterInterp);
        if (squeezeInterp != 0) squeezeInterp = knownCurve(squeezeInterp);
    }
}

float NavGotoBezier::offCenterAt(float t) const {
    return easeInterpolate(knownCurve(offCenterInterp), offCenterStart, offCenterStop, std::clamp(t, 0.0f, 1.0f));
}

float NavGotoBezier::squeezeAt(float t) const {
    return easeInterpolate(knownCurve(squeezeInterp), squeezeStart, squeezeStop, std::clamp(t, 0.0f, 1.0f));
}

void NavGotoBezier::setOffCenter(float a, float b, int32_t interp) {
    NavGotoBezierRpcSetOffCenter::call(this, std::clamp(a, -kLargestFraction, kLargestFraction),
                                       std::clamp(b, -kLargestFraction, kLargestFraction), interp);
}

void NavGotoBezier::local_setOffCenter(float a, float b, int32_t interp) {
    offCenterStart = a;
    offCenterStop = b;
    offCenterInterp = interp == 0 ? 0 : knownCurve(interp);
}

void NavGotoBezier::local_setSqueeze(float a, float b, int32_t interp) {
    squeezeStart = a;
    squeezeStop = b;
    squeezeInterp = interp == 0 ? 0 : knownCurve(interp);
}
