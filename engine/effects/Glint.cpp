// Glints.
#include "effects/Glint.h"

#include <cmath>

#include "effects/EffectRandom.h"
#include "math/Easing.h"

Glint::Glint(float x, float y, float z, float speed, float angle, uint32_t colour, double rate)
    : start(x, y, z), end(x + speed * std::cos(angle), y + speed * std::sin(angle), z), rate(rate) {
    color = colour;
    bSkipVisibility = true;
    spinAngle = effectRandom() * 2.0f * 3.14159265358979323846f;
    setSkin(requiredSkin(u"glint:0"));
}

Glint::~Glint() = default;

void Glint::tick(double time, double dt) {
    QovBase::tick(time, dt);
    const float t = float(rate * timeInState);
    if (t > 1.0f) {
        bDeleted = true;
        return;
    }
    spinAngle += float(dt * 4.0 * rate);
    interpolateVector(position, start, end, t, 3);
    rotation = V3(0.0f, 0.0f, spinAngle);
    const float s = 1.5f * (1.0f - t * t);
    scale = V3(s, s, 1.0f);
    updateVisuals();
}
