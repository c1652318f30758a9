// Spark streaks.
#include "effects/SparkParticle.h"

#include <algorithm>
#include <cmath>

#include "math/Matrix4.h"
#include "render/Skin.h"

SparkParticle::Course SparkParticle::Course::of(float speed, float angle) {
    Course course;
    course.direction = V3(std::cos(angle), std::sin(angle), 0.0f);
    course.speed = speed;
    course.angle = angle;
    course.sine = angle == 0.0f ? angle : std::sin(angle);
    course.cosine = angle == 0.0f ? 1.0f : std::cos(angle);
    return course;
}

SparkParticle::SparkParticle(Skin* skin, float x, float y, float z, float speed, float angle, uint32_t colour,
                             double rate)
    : start(x, y, z), rate(rate) {
    bSkipVisibility = true;
    color = colour;
    pSkin = skin;
    position = start;
    takeCourse(Course::of(speed, angle));
    updateVisuals();
}

SparkParticle::~SparkParticle() = default;

void SparkParticle::takeCourse(const Course& course) {
    direction = course.direction;
    speed = course.speed;
    rotation.z = course.angle;
    turnedBy_ = course.angle;
    sine_ = course.sine;
    cosine_ = course.cosine;
}

bool SparkParticle::streakAt(double elapsed, double rate, float speed, float& head, float& tail) {
    const float p = std::clamp(float(rate * elapsed), 0.0f, 1.0f);
    const float q = std::clamp(p - 0.25f, 0.0f, 1.0f);
    head = speed * (1.0f - (1.0f - p) * (1.0f - p));
    tail = 1.25f * speed * (1.0f - (1.0f - q) * (1.0f - q));
    return !(tail > head);
}

void SparkParticle::placeOnStreak(float head, float tail) {
    position = V3(start.x + head * direction.x, start.y + head * direction.y, start.z + head * direction.z);
    const float skinWidth = pSkin ? pSkin->width : 0.0f;
    scale.x = skinWidth != 0.0f ? (head - tail) / skinWidth : 0.0f;
    scale.y = std::max(0.25f, scale.x / 2);
    updateVisuals();
}

void SparkParticle::tick(double time, double dt) {
    QovBase::tick(time, dt);
    float head = 0.0f, tail = 0.0f;
    if (!streakAt(timeInState, rate, speed, head, tail)) {
        bDeleted = true;
        return;
    }
    placeOnStreak(head, tail);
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
