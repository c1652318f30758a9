// Bubble clouds.
#include "fx/particles/DebrisEmitterBubbles.h"

#include "effects/EffectRandom.h"
#include "fx/particles/AirBubble.h"

DebrisEmitterBubbles::DebrisEmitterBubbles(int32_t count, float x, float y, float z, float speedMin, float speedMax,
                                           float direction, float spread, float sizeMin, float sizeMax,
                                           uint32_t colour, double lifeMin, double lifeMax) {
    for (int32_t i = 0; i < count; ++i) {
        const BurstParticle p = drawBurstParticle(direction, spread, speedMin, speedMax);
        const float u1 = effectRandom();
        const float size = sizeMin + u1 * (sizeMax - sizeMin);
        const float u2 = effectRandom();
        const double life = lifeMin + double(u2) * (lifeMax - lifeMin);
        addChild(new AirBubble(x, y, z, p.speed, p.angle, size, colour, life > 0.0 ? 1.0 / life : 1e9));
    }
}
