// Travelling particles.
#include "fx/particles/TravelParticle.h"

#include <algorithm>
#include <cmath>

#include "math/Easing.h"

TravelParticle::TravelParticle(Skin* skin, float x, float y, float z, float angle, float travelDistance,
                               float particleScale, uint32_t colour, double particleLife)
    : start(x, y, z), direction(std::cos(angle), std::sin(angle), 0.0f), distance(travelDistance),
      baseColour(colour), life(particleLife) {
    bSkipVisibility = true;
    pSkin = skin;
    position = start;
    scale = V3(particleScale, particleScale, 1.0f);
    color = colour;
    updateVisuals();
}

TravelParticle::~TravelParticle() = default;

float TravelParticle::progress() const { return life > 0.0 ? float(std::clamp(age / life, 0.0, 1.0)) : 1.0f; }

V3 TravelParticle::travelled(float p) const {
    constexpr int32_t kEaseOutQuadratic = 3;
    const float d = easeInterpolate(kEaseOutQuadratic, 0.0f, distance, p);
    return V3(start.x + direction.x * d, start.y + direction.y * d, start.z);
}

void TravelParticle::shape(float) {}

void TravelParticle::tick(double time, double dt) {
    Renderable::tick(time, dt);
    age += dt;
    if (age >= life) {
        bDeleted = true;
        return;
    }
    const float p = progress();
    position = travelled(p);
    const auto alpha = static_cast<uint32_t>(float(baseColour >> 24) * (1.0f - p));
    color = (baseColour & 0x00FFFFFFu) | (alpha << 24);
    shape(p);
    updateVisuals();
}
