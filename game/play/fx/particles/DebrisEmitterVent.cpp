// Vent puffs.
#include "fx/particles/DebrisEmitterVent.h"

#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "fx/particles/TravelParticle.h"
#include "render/Skin.h"

DebrisEmitterVent::DebrisEmitterVent(int32_t count, float x, float y, float z, float speedMin, float speedMax,
                                     float direction, float spread, uint32_t colour, double rate) {
    Skin* skin = findGameResource<Skin>(u"particleVent:0");
    const double life = rate > 0.0 ? 1.0 / rate : 0.0;
    for (int32_t i = 0; i < count; ++i) {
        const BurstParticle p = drawBurstParticle(direction, spread, speedMin, speedMax);
        addChild(new TravelParticle(skin, x, y, z, p.angle, p.speed, 1.0f, colour, life));
    }
}
