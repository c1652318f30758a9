// Spark streaks.
#include "effects/SparkParticle.h"

#include <algorithm>
#include <cmath>

#include "math/Matrix4.h"
#include "render/Skin.h"

SparkParticle::SparkParticle(Skin* skin, float x, float y, float z, float speed, float angle, uint32_t colour,
                             double rate)
    : start(x, y, z), direction(std::cos(angle), std::sin(angle), 0.0f), speed(speed), rate(rate) {
    bSkipVisibility = true;
    color = colour;
    pSkin = skin;
    position = start;
    rotation.z = angle;
    turnedBy_ = angle;
    sine_ = angle == 0.0f ? angle : std::sin(angle);
    cosine_ = angle == 0.0f ? 1.0f : std::cos(angle);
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

void SparkParticle::calcXform() {
    if (bHasInvXform || scaleMode != 0 || rotation.x != 0.0f || rotation.y != 0.0f || rotation.z != turnedBy_ ||
        postScale.x != 1.0f || postScale.y != 1.0f || postScale.z != 1.0f || !matrixIsIdentity(preXform()) ||
        !matrixIsIdentity(postXform())) {
        Renderable::calcXform();
        return;
    }
    const V3 origin = pSkin ? pSkin->origin : V3();
    const float c = cosine_, s = sine_;
    // The origin's shift, scaled: the row of the translation before the turn.
    const float a = -origin.x * scale.x, b = -origin.y * scale.y;
    xform.m[0][0] = scale.x * c;
    xform.m[0][1] = scale.x * s;
    xform.m[0][2] = 0.0f;
    xform.m[0][3] = 0.0f;
    xform.m[1][0] = scale.y * -s;
    xform.m[1][1] = scale.y * c;
    xform.m[1][2] = 0.0f;
    xform.m[1][3] = 0.0f;
    xform.m[2][0] = 0.0f;
    xform.m[2][1] = 0.0f;
    xform.m[2][2] = scale.z;
    xform.m[2][3] = 0.0f;
    xform.m[3][0] = (a * c + b * -s) + position.x;
    xform.m[3][1] = (a * s + b * c) + position.y;
    xform.m[3][2] = -origin.z * scale.z + position.z;
    xform.m[3][3] = 1.0f;
}
