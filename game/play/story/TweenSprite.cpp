// Eased cut-scene sprites.
#include "story/TweenSprite.h"

TweenSprite::TweenSprite(Skin* skin) : targetPosition(1, 1.0f) {
    if (skin) setSkin(skin);
}

TweenSprite::~TweenSprite() = default;

void TweenSprite::tick(double time, double dt) {
    targetPosition.tick(time, dt);
    angle.tick(time, dt);
    spin.tick(time, dt);
    tweenScale.tick(time, dt);
    position = targetPosition.value;
    rotation = V3(0.0f, 0.0f, angle.value + spin.value);
    scale = V3(tweenScale.value * flip.x, tweenScale.value * flip.y, 1.0f);
    updateVisuals();
    QovBase::tick(time, dt);
}

void TweenSprite::moveTo(float x, float y, float z, int32_t type, double seconds) {
    targetPosition.start = targetPosition.value;
    targetPosition.target = V3(x, y, z);
    targetPosition.rate = float(1.0 / seconds);
    targetPosition.type = type;
    targetPosition.progress = 0.0f;
}

void TweenSprite::setPositionNow(float x, float y, float z) {
    targetPosition.value = targetPosition.start = targetPosition.target = V3(x, y, z);
    targetPosition.progress = 0.0f;
    Renderable::setPosition(x, y, z);
}

void TweenSprite::setScale(float s) { tweenScale.setValue(s); }
