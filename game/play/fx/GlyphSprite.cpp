// The flying letters of animated text blocks.
#include "fx/GlyphSprite.h"

#include <algorithm>
#include <cmath>

#include "render/Skin.h"

namespace {

constexpr double kFlight = 0.25;        // the flight in and the flight out, seconds
constexpr float kOvershootAngle = 1.9634954f; // 5/8 of pi: the curve rises past 1 and settles

float clampUnit(double v) { return float(std::clamp(v, 0.0, 1.0)); }

} // namespace

GlyphSprite::GlyphSprite(Skin* glyph, uint32_t colour, float targetX, float targetY, float targetZ, float centreX,
                         float t, double startDelay, double duration)
    : target(targetX, targetY, targetZ), centreX(centreX), t(t), startDelay(startDelay), duration(duration) {
    color = colour & 0x00FFFFFFu; // unseen until its flight starts
    setSkin(glyph);
}

GlyphSprite::~GlyphSprite() = default;

float GlyphSprite::overshoot(float p) { return std::sin(kOvershootAngle * p) / std::sin(kOvershootAngle); }

void GlyphSprite::tick(double, double dt) {
    age += dt;
    if (age >= startDelay + duration) {
        bDeleted = true;
        return;
    }
    const float halfWidth = pSkin ? std::trunc(pSkin->width / 2.0f) : 0.0f;
    float xScale, x, z;
    uint32_t alpha;
    if (age < startDelay + kFlight) {
        const float p = clampUnit((age - startDelay) / kFlight);
        const float q = overshoot(p);
        xScale = 1.0f - (1.0f - q) * (1.0f - q);
        x = centreX + q * (target.x - centreX) - halfWidth * xScale;
        z = 0.0f;
        alpha = uint32_t(std::trunc(255.0f * p * p));
    } else {
        const float p = clampUnit((age - (startDelay + duration - kFlight)) / kFlight);
        const float v = 1.0f - (1.0f - p) * (1.0f - p);
        xScale = 1.0f + 7.0f * v;
        x = target.x + 4.0f * v * (target.x - centreX) - halfWidth * xScale;
        z = target.z;
        alpha = uint32_t(std::trunc(255.0f * (1.0f - v)));
    }
    position = V3(x, target.y, z);
    scale.x = xScale;
    color = (color & 0x00FFFFFFu) | (std::min(alpha, 255u) << 24);
    updateVisuals();
}
