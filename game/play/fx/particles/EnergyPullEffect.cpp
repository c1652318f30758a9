// The energy gathering effect.
#include "fx/particles/EnergyPullEffect.h"

#include <algorithm>
#include <cmath>

#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "fx/particles/TravelParticle.h"
#include "math/Angles.h"
#include "render/Quad.h"
#include "render/Texture.h"

namespace {
constexpr double kParticleLife = 0.5;
} // namespace

EnergyPullEffect::EnergyPullEffect(float x, float y, float z, float s, uint32_t outerC, uint32_t innerC, float growth,
                                   float fade, double emission)
    : size(s), outerColour(outerC), innerColour(innerC), growthRate(growth), fadeRate(fade), emissionTime(emission) {
    position = V3(x, y, z);
    Quad* flare = findGameResource<Quad>(u"flareBig:0");
    outer.pSkin = inner.pSkin = flare;
    outer.color = outerColour;
    inner.color = innerColour;
    outer.position = inner.position = position;
    if (auto* sheet = findGameResource<Texture>(u"energyPull5"); sheet && !sheet->skins.empty())
        particleSkin = sheet->skins[0].get();
    updateVisuals();
}

EnergyPullEffect::~EnergyPullEffect() { outer.pSkin = inner.pSkin = nullptr; }

float EnergyPullEffect::intensityAt(double t) const {
    if (emissionTime < 0.0 || t < emissionTime) return std::min(fadeRate * static_cast<float>(t), 1.0f);
    return 1.0f - std::min(fadeRate * static_cast<float>(t - emissionTime), 1.0f);
}

int32_t EnergyPullEffect::particleLimitAt(double t) const {
    const double g = static_cast<double>(growthRate) * t + 1.0;
    return static_cast<int32_t>(std::min(std::floor(g * g), static_cast<double>(kMaxParticles)));
}

int32_t EnergyPullEffect::particleCount() const {
    int32_t n = 0;
    for (const BasicLink* p = particles.firstChild; p; p = p->next) n += p->bDeleted ? 0 : 1;
    return n;
}

void EnergyPullEffect::tick(double time, double dt) {
    age += dt;
    particles.tick(time, dt);
    const bool emitting = emissionTime < 0.0 || age < emissionTime;
    const float intensity = std::max(0.0f, intensityAt(age));
    if (emitting && particleCount() < particleLimitAt(age)) {
        // From a ring around the point to the point itself.
        const float angle = effectRandom() * kAngleTwoPi;
        const float r = size * (75.0f + 75.0f * effectRandom());
        const V3 from(position.x + r * std::cos(angle), position.y + r * std::sin(angle), position.z);
        particles.addChild(new TravelParticle(particleSkin, from.x, from.y, from.z, angle + kAngleTwoPi / 2.0f, r, size,
                                              0xFFFFFFFFu, kParticleLife));
    }
    outer.rotation.z = effectRandom() * kAngleTwoPi;
    inner.rotation.z = effectRandom() * kAngleTwoPi;
    outer.position = inner.position = position;
    outer.setScaleXY(size * intensity);
    inner.setScaleXY(0.75f * size * intensity);
    outer.updateVisuals();
    inner.updateVisuals();
    if (!emitting && intensity <= 0.0f && particleCount() == 0) bDeleted = true;
}

void EnergyPullEffect::render() {
    if (bHidden) return;
    for (BasicLink* p = particles.firstChild; p; p = p->next) static_cast<Renderable*>(p)->render();
    if (outer.pSkin) outer.render();
    if (inner.pSkin) inner.render();
}
