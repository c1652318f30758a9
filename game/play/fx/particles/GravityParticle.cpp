// Falling particles.
#include "fx/particles/GravityParticle.h"

#include <algorithm>
#include <cmath>

GravityParticle::GravityParticle(Skin* skin, float x, float y, float z, float angle, float speed,
                                 float particleScale, double particleLifetime, double timeOffset)
    : start(x, y, z), velocity(std::cos(angle) * speed, std::sin(angle) * speed, 0.0f), lifetime(particleLifetime),
      age(timeOffset) {
    bSkipVisibility = true;
    pSkin = skin;
    position = start;
    scale = V3(particleScale, particleScale, 1.0f);
    updateVisuals();
}

GravityParticle::~GravityParticle() = default;

void GravityParticle::tick(double time, double dt) {
    Renderable::tick(time, dt);
    age += dt;
    if (age >= lifetime) {
        bDeleted = true;
        return;
    }
    const auto t = float(age);
    position = V3(start.x + velocity.x * t, start.y + velocity.y * t - 0.5f * kGravity * t * t, start.z);
    const float fade = 1.0f - float(std::clamp(age / lifetime, 0.0, 1.0));
    color = (color & 0x00FFFFFFu) | (static_cast<uint32_t>(255.0f * fade) << 24);
    updateVisuals();
}
