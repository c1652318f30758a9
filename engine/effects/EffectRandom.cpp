// Random draws and sprite look-ups of the effects.
#include "effects/EffectRandom.h"

#include <cmath>

#include "base/SharedRandom.h"
#include "math/Angles.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"

namespace {
} // namespace

float effectRandom() { return sharedRandomUnit(); }

BurstParticle drawBurstParticle(float angle, float spread, float speedMin, float speedMax) {
    const float u1 = effectRandom();
    const float u2 = effectRandom();
    BurstParticle p;
    p.angle = angle + spread / 2 * (2 * u1 - 1);
    p.speed = speedMin + u2 * (speedMax - speedMin);
    if (spread < 2 * kAnglePi) p.speed *= std::cos(kAnglePi / 2 * (2 * u1 - 1));
    return p;
}

Skin* requiredSkin(const char16_t* name) { return ResourceManager::findInstalled<Skin>(true, name); }
Texture* requiredTexture(const char16_t* name) { return ResourceManager::findInstalled<Texture>(true, name); }
