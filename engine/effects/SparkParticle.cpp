// Spark streaks.
#include "effects/SparkParticle.h"

#include <algorithm>
#include <cmath>

#include "render/Skin.h"

SparkParticle::SparkParticle(Skin* skin, float x, float y, float z, float speed, float angle, uint32_t colour,
                             double rate)
    : start(x, y, z), direction(std::cos(angle), std::sin(angle), 0.0f), speed(speed), rate(rate) {
    bSkipVisibility = true;
    color = colour;
    pSkin = skin;
    position = start;
    rotation.z = angle;
    updateVisuals();
}

SparkParticle::~SparkParticle() = default;

void SparkParticle::tick(double time, double dt) {
    QovBase::tick(time, dt);
    const float p = std::clamp(float(rate * timeInState), 0.0f, 1.0f);
    const float q = std::clamp(p - 0.25f, 0.0f, 1.0f);
    const float head = speed * (1.0f - (1.0f - p) * (1.0f - p));
    const float tail = 1.25f * speed * (1.0f - (1.0f - q) * (1.0f - q));
    if (tail > head) {
        bDeleted = true;
        return;
    }
    position = V3(start.x + head * direction.x, start.y + head * direction.y, start.z + head * direction.z);
    const float skinWidth = pSkin ? pSkin->width : 0.0f;
    scale.x = skinWidth != 0.0f ? (head - tail) / skinWidth : 0.0f;
    scale.y = std::max(0.25f, scale.x / 2);
    updateVisuals();
}
