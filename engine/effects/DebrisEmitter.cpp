// Particle emitters.
#include "effects/DebrisEmitter.h"

#include "effects/EffectRandom.h"
#include "effects/EmitterParticle.h"
#include "effects/Glint.h"

DebrisEmitter::DebrisEmitter() = default;

DebrisEmitter::DebrisEmitter(int32_t count, float x, float y, float z, float speedMin, float speedMax, float angle,
                             float spread, float scaleMin, float scaleMax, uint32_t colour, Texture* sheet,
                             double rateMin, double rateMax) {
    for (int32_t i = 0; i < count; ++i) {
        const BurstParticle p = drawBurstParticle(angle, spread, speedMin, speedMax);
        const double rate = rateMin + double(effectRandom()) * (rateMax - rateMin);
        const float scale = scaleMin + effectRandom() * (scaleMax - scaleMin);
        addChild(new EmitterParticle(x, y, z, p.speed, p.angle, scale, colour, sheet, rate));
    }
}

DebrisEmitter::~DebrisEmitter() = default;

DebrisEmitter* DebrisEmitter::spawnExplosion(int32_t count, float x, float y, float z, float speedMin, float speedMax,
                                             float angle, float spread, float scaleMin, float scaleMax, uint32_t colour,
                                             double rateMin, double rateMax) {
    return new DebrisEmitter(count, x, y, z, speedMin, speedMax, angle, spread, scaleMin, scaleMax, colour,
                             requiredTexture(u"explosion"), rateMin, rateMax);
}

DebrisEmitter* DebrisEmitter::spawnSmoke(int32_t count, float x, float y, float z, float speedMin, float speedMax,
                                         float angle, float spread, float scaleMin, float scaleMax, uint32_t colour,
                                         double rateMin, double rateMax) {
    return new DebrisEmitter(count, x, y, z, speedMin, speedMax, angle, spread, scaleMin, scaleMax, colour,
                             requiredTexture(u"smoke"), rateMin, rateMax);
}

DebrisEmitter* DebrisEmitter::DebrisEmitterSingle(int32_t count, float x, float y, float z, float speedMin,
                                                  float speedMax, float angle, float spread, uint32_t colour,
                                                  double rate) {
    auto* emitter = new DebrisEmitter();
    for (int32_t i = 0; i < count; ++i) {
        const BurstParticle p = drawBurstParticle(angle, spread, speedMin, speedMax);
        emitter->addChild(new Glint(x, y, z, p.speed, p.angle, colour, rate));
    }
    return emitter;
}

void DebrisEmitter::tick(double time, double dt) {
    QovBase::tick(time, dt);
    if (!firstChild) bDeleted = true;
}
