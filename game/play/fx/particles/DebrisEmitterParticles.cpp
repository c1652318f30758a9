// Particle bursts of one skin.
#include "fx/particles/DebrisEmitterParticles.h"

#include "effects/EffectRandom.h"
#include "fx/particles/TravelParticle.h"

DebrisEmitterParticles::DebrisEmitterParticles(Skin* skin, int32_t count, float x, float y, float z, float direction,
                                               float spread, float speedMin, float speedMax, float sizeMin,
                                               float sizeMax, double life) {
    for (int32_t i = 0; i < count; ++i) {
        const float r = effectRandom();
        const float t = r * r;
        const float u = effectRandom();
        const float angle = direction + spread / 2 * (2 * u - 1);
        addChild(new TravelParticle(skin, x, y, z, angle, speedMin + t * (speedMax - speedMin),
                                    sizeMin + t * (sizeMax - sizeMin), 0xFFFFFFFFu, life * (1.0 - double(t) / 2)));
    }
}
