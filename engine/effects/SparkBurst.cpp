// Spark bursts.
#include "effects/SparkBurst.h"

#include <algorithm>

#include "effects/EffectRandom.h"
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
    : intensity(intensity),
      drawn_(colour == 0 ? whiteSparkSkin.get() : colouredSparkSkin.get(), x, y, z, 0.0f, 0.0f,
             colour == 0 ? 0xFFFFFFFFu : colour, rate) {
    pSkin = flareSkin.get();
    position = V3(x, y, z);
    updateVisuals();
    sparks_.reserve(size_t(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i) {
        const BurstParticle p = drawBurstParticle(angle, spread, speedMin, speedMax);
        sparks_.push_back(SparkParticle::Course::of(p.speed, p.angle));
    }
    color = colour == 0 ? 0xFFFF4000u : colour;
}

SparkBurst::~SparkBurst() = default;

void SparkBurst::tick(double time, double dt) {
    QovBase::tick(time, dt);
    // Each spark ends where its own tick would have ended it.
    ticked_ = true;
    float head = 0.0f, tail = 0.0f;
    std::erase_if(sparks_, [&](const SparkParticle::Course& spark) {
        return !SparkParticle::streakAt(timeInState, drawn_.rate, spark.speed, head, tail);
    });
    const float f = std::min(4.0f * float(timeInState), 1.0f);
    setScaleXY(intensity * (1.0f - f));
    if (f == 1.0f && !firstChild && sparks_.empty()) bDeleted = true;
}

void SparkBurst::render() {
    QovBase::render();
    for (const SparkParticle::Course& spark : sparks_) {
        drawn_.takeCourse(spark);
        float head = 0.0f, tail = 0.0f;
        if (ticked_ && SparkParticle::streakAt(timeInState, drawn_.rate, spark.speed, head, tail)) {
            drawn_.placeOnStreak(head, tail);
        } else {
            drawn_.position = drawn_.start;
            drawn_.scale = V3(1.0f, 1.0f, 1.0f);
            drawn_.updateVisuals();
        }
        drawn_.render();
    }
    Renderable::render();
}
