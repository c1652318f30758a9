// The eased vector of moving objects.
#include "interpolation/InterpolatedVector.h"

#include "base/Fatal.h"
#include "interpolation/InterpolatedValue.h"
#include "wire/Packet.h"

InterpolatedVector::InterpolatedVector(int32_t type_, float rate_) : rate(rate_), type(type_) {}

InterpolatedVector::~InterpolatedVector() = default;

void InterpolatedVector::tick(double /*time*/, double dt) {
    progress = static_cast<float>(progress + rate * dt);
    float p = progress;
    if (bClamp) {
        if (0.0f > p) p = 0.0f;
        if (p > 1.0f) p = 1.0f;
    }
    value.x = InterpolatedValue::interpolate(type, start.x, target.x, p);
    value.y = InterpolatedValue::interpolate(type, start.y, target.y, p);
    value.z = InterpolatedValue::interpolate(type, start.z, target.z, p);
}

void InterpolatedVector::netSerializeState(Packet* packet) {
    QovBase::netSerializeState(packet);
    packet->doHalf(start.x);
    packet->doHalf(start.y);
    start.z = 0.0f;
    packet->doHalf(target.x);
    packet->doHalf(target.y);
    target.z = 0.0f;
    packet->doHalf(progress);
}

void InterpolatedVector::addPropertiesTo(PropertyContainer* container) {
    QovBase::addPropertiesTo(container);
    QOV_ERROR(u"Unimplemented.");
}
