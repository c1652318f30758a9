// Spark bursts.
#include "effects/SparkBurst.h"

#include <algorithm>

#include "effects/EffectRandom.h"
#include "effects/SparkParticle.h"
#include "render/Skin.h"
#include "resource/InstalledResource.h"

namespace {

// A burst is made at every hit of some shots, many in one frame: its skins are found once.
InstalledResource<Skin> flareSkin(u"flareBig:0");
InstalledResource<Skin> colouredSparkSkin(u"spark:0");
InstalledResource<Skin> whiteSparkSkin(u"spark:1");

} // namespace

SparkBurst::SparkBurst(int32_t count, float x, float y, float z, float speedMin, float speedMax, float angle,
                       float spread, uint32_t colour, float intensity, double rate)
    : intensity(intensity) {
    pSkin = flareSkin.get();
    position = V3(x, y, z);
    updateVisuals();
    Skin* spark = colour == 0 ? whiteSparkSkin.get() : colouredSparkSkin.get();
    const uint32_t sparkColour = colour == 0 ? 0xFFFFFFFFu : colour;
    for (int32_t i = 0; i < count; ++i) {
        const BurstParticle p = drawBurstParticle(angle, spread, speedMin, speedMax);
        addChild(new SparkParticle(spark, x, y, z, p.speed, p.angle, sparkColour, rate));
    }
    color = colour == 0 ? 0xFFFF4000u : colour;
}

SparkBurst::~SparkBurst() = default;

void SparkBurst::tick(double time, double dt) {
    QovBase::tick(time, dt);
    const float f = std::min(4.0f * float(timeInState), 1.0f);
    setScaleXY(intensity * (1.0f - f));
    if (f == 1.0f && !firstChild) bDeleted = true;
}

void SparkBurst::render() {
    QovBase::render();
    Renderable::render();
}
