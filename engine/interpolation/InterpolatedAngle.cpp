// The owner-driven angle blend of enemy headings.
#include "interpolation/InterpolatedAngle.h"

#include "base/Fatal.h"
#include "interpolation/InterpolatedValue.h"
#include "math/Angles.h"
#include "wire/Packet.h"

InterpolatedAngle::~InterpolatedAngle() = default;

void InterpolatedAngle::netSerializeState(Packet* packet) {
    QovBase::netSerializeState(packet);
    packet->doHalf(start);
    packet->doHalf(target);
}

void InterpolatedAngle::addPropertiesTo(PropertyContainer* container) {
    QovBase::addPropertiesTo(container);
    QOV_ERROR(u"Unimplemented.");
}

void InterpolatedAngle::set(float a, float b, bool bWrap) {
    if (bWrap) {
        const float wa = wrapAngle(a);
        const float wb = wrapAngle(b);
        if (wb - wa > kAnglePi)
            start = wa + kAngleTwoPi;
        else if (wa - wb > kAnglePi)
            start = wa - kAngleTwoPi;
        else
            start = wa;
        target = wb;
        return;
    }
    start = unwindAngleTowards(a, start);
    target = unwindAngleTowards(b, target);
}

float InterpolatedAngle::get(float t) const {
    if (bClamp) {
        if (0.0f > t) t = 0.0f;
        if (t > 1.0f) t = 1.0f;
    }
    return wrapAngle(InterpolatedValue::interpolate(type, start, target, t));
}
