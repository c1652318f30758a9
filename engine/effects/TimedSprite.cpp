// Timed sprites.
#include "effects/TimedSprite.h"

#include <cmath>

#include "math/Easing.h"

TimedSprite::TimedSprite() = default;
TimedSprite::~TimedSprite() = default;

void TimedSprite::tick(double time, double dt) {
    QovBase::tick(time, dt);
    if (delay > 0.0) delay -= dt;
    if (delay > 0.0) return;
    if (elapsed >= duration) {
        bDeleted = true;
        return;
    }
    elapsed += dt;
    float alpha = 255.0f;
    if (fadeIn > 0.0 && elapsed < fadeIn)
        alpha = lerpClamped(0.0f, 255.0f, float(elapsed / fadeIn));
    else if (fadeOut > 0.0 && elapsed > duration - fadeOut)
        alpha = lerpClamped(0.0f, 255.0f, float((duration - elapsed) / fadeOut));
    color = (color & 0x00FFFFFFu) | (uint32_t(std::lround(alpha)) & 0xFFu) << 24;
}

void TimedSprite::render() {
    if (delay > 0.0) return;
    Renderable::render();
}
