// The self-running eased float of the engine and game objects.
#include "interpolation/InterpolatedValue.h"

#include "base/Fatal.h"
#include "math/Angles.h"
#include "math/Easing.h"
#include "wire/Packet.h"

InterpolatedValue::InterpolatedValue(float initialValue, float rate_, int32_t type_, bool bClamp_, bool bAngle_)
    : value(initialValue), rate(rate_), type(type_), bClamp(bClamp_), bAngle(bAngle_), start(initialValue),
      target(initialValue) {}

InterpolatedValue::~InterpolatedValue() = default;

void InterpolatedValue::tick(double /*time*/, double dt) {
    progress = static_cast<float>(progress + rate * dt);
    // Wrapping only once the transition has ended keeps the value continuous while it runs.
    if (bAngle && progress >= 1.0f) target = wrapAngle(target);
    if (bClamp) {
        if (0.0f > progress) progress = 0.0f;
        if (progress > 1.0f) progress = 1.0f;
    }
    value = interpolate(type, start, target, progress);
}

void InterpolatedValue::netSerializeState(Packet* packet) {
    QovBase::netSerializeState(packet);
    packet->doHalf(rate);
    packet->doHalf(start);
    packet->doHalf(target);
    packet->doHalf(progress);
}

void InterpolatedValue::addPropertiesTo(PropertyContainer* container) {
    QovBase::addPropertiesTo(container);
    QOV_ERROR(u"Unimplemented.");
}

void InterpolatedValue::netSerializeWithType(Packet* packet) {
    netSerializeState(packet);
    if (packet->isWriting()) {
        packet->doInt(type);
        return;
    }
    int32_t received = 0;
    packet->doInt(received);
    if (packet->hasError()) return;
    if (received < 0 || received >= kEasingCurveCount) {
        packet->setError();
        return;
    }
    type = received;
}

void InterpolatedValue::setTargetIfNew(float newTarget) {
    if (static_cast<double>(newTarget) == static_cast<double>(target)) return;
    setTarget(newTarget, 0.0f);
}

void InterpolatedValue::setTarget(float newTarget, float newRate) {
    if (newRate > 0.0f) rate = newRate;
    start = value;
    if (bAngle) {
        float t = wrapAngle(newTarget);
        const float d = t - start;
        if (d > kAnglePi)
            t = t - kAngleTwoPi;
        else if (d < -kAnglePi)
            t = t + kAngleTwoPi;
        target = t;
    } else {
        target = newTarget;
    }
    progress = 0.0f;
}

void InterpolatedValue::retarget(float newTarget) {
    if (bAngle) newTarget = unwindAngleTowards(newTarget, target);
    target = newTarget;
}

void InterpolatedValue::setValue(float v) {
    if (bAngle) v = wrapAngle(v);
    value = target = start = v;
    progress = 0.0f;
}

float InterpolatedValue::interpolate(int32_t type, float from, float to, float t) {
    return easeInterpolate(type, from, to, t);
}
