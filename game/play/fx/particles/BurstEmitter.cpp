// Explosion bursts and flying fragments.
#include "fx/particles/BurstEmitter.h"

#include <algorithm>
#include <cmath>

#include "effects/EffectRandom.h"
#include "effects/EmitterParticle.h"
#include "fx/EffectDetail.h"
#include "fx/GameResources.h"
#include "render/Renderable.h"
#include "render/Texture.h"

namespace {

uint32_t lerpColour(uint32_t a, uint32_t b, float t) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float ca = float((a >> shift) & 0xFFu), cb = float((b >> shift) & 0xFFu);
        const auto c = static_cast<uint32_t>(std::lround(ca + (cb - ca) * t));
        out |= std::min(c, 255u) << shift;
    }
    return out;
}

// A fragment of a breaking object: flies out, slowing, turning, and drops a puff of each
// colour pair every interval until its flight is over.
class BurstFragment : public Renderable {
public:
    BurstFragment(QovBase* puffs, Skin* skin, float x, float y, float z, float angle, float distance, float size,
                  const uint32_t* colours, double flight, double interval)
        : puffs_(puffs), start_(x, y, z), dir_(std::cos(angle), std::sin(angle), 0.0f), distance_(distance),
          size_(size), flight_(flight), interval_(interval) {
        std::copy(colours, colours + 6, colours_);
        bSkipVisibility = true;
        pSkin = skin;
        bHidden = skin == nullptr;
        position = start_;
        scale = V3(size, size, 1.0f);
        spin_ = (effectRandom() - 0.5f) * 4.0f * 3.14159265f;
        smoke_ = findGameResource<Texture>(u"smoke");
        fire_ = findGameResource<Texture>(u"explosion");
        updateVisuals();
    }

    void tick(double time, double dt) override {
        Renderable::tick(time, dt);
        age_ += dt;
        if (age_ >= flight_) {
            bDeleted = true;
            return;
        }
        const auto p = float(age_ / flight_);
        const float d = distance_ * (1.0f - (1.0f - p) * (1.0f - p));
        position = V3(start_.x + dir_.x * d, start_.y + dir_.y * d, start_.z);
        rotation.z += spin_ * float(dt);
        updateVisuals();
        sincePuff_ += dt;
        if (sincePuff_ < interval_) return;
        sincePuff_ = 0.0;
        const float puffSize = size_ * (1.0f - 0.5f * p);
        for (int k = 0; k < 3; ++k) {
            const uint32_t from = colours_[2 * k], to = colours_[2 * k + 1];
            if (from == 0 && to == 0) continue;
            if (k == 0 && effectDetailLevel() < 1) continue;
            const float angle = effectRandom() * 2.0f * 3.14159265f;
            BurstEmitter::addPuff(puffs_, k == 0 ? smoke_ : fire_, position.x, position.y, position.z, 10.0f, angle,
                                  puffSize, lerpColour(from, to, p), interval_ * 4.0);
        }
    }

private:
    QovBase* puffs_;
    V3 start_;
    V3 dir_;
    float distance_;
    float size_;
    double flight_;
    double interval_;
    uint32_t colours_[6] = {};
    float spin_ = 0.0f;
    double age_ = 0.0;
    double sincePuff_ = 0.0;
    Texture* smoke_ = nullptr;
    Texture* fire_ = nullptr;
};

} // namespace

void BurstEmitter::addPuff(QovBase* into, Texture* sheet, float x, float y, float z, float distance, float angle,
                           float size, uint32_t colour, double life) {
    into->addChild(new EmitterParticle(x, y, z, distance, angle, size, colour, sheet, life > 0.0 ? 1.0 / life : 1e9));
}

BurstEmitter::BurstEmitter(int32_t count, float x, float y, float z, float speedMin, float speedMax, float direction,
                           float spread, float sizeMin, float sizeMax, uint32_t smokeColour, uint32_t colourA,
                           uint32_t colourB, QovBase* layer1, QovBase* layer2, QovBase* layer3, double lifeMin,
                           double lifeMax) {
    QovBase* layers[3] = {layer1 ? layer1 : this, layer2 ? layer2 : this, layer3 ? layer3 : this};
    const uint32_t colours[3] = {effectDetailLevel() >= 1 ? smokeColour : 0u, colourA, colourB};
    Texture* smoke = findGameResource<Texture>(u"smoke");
    Texture* fire = findGameResource<Texture>(u"explosion");
    for (int32_t i = 0; i < count; ++i) {
        const float u1 = effectRandom();
        const float angle = direction + spread / 2 * (2 * u1 - 1);
        const float u2 = effectRandom();
        const float speed = speedMin + u2 * (speedMax - speedMin);
        const float u3 = effectRandom();
        const float size = sizeMin + u3 * (sizeMax - sizeMin);
        const float u4 = effectRandom();
        const double life = lifeMin + double(u4) * (lifeMax - lifeMin);
        for (int k = 0; k < 3; ++k) {
            if (colours[k] == 0) continue;
            addPuff(layers[k], k == 0 ? smoke : fire, x, y, z, speed, angle, size, colours[k],
                    k == 0 ? life * kSmokeLifeFactor : life);
        }
    }
}

BurstEmitter* BurstEmitter::BurstEmitterFragments(Skin* skin, int32_t count, float x, float y, float z,
                                                  float direction, float spread, float speedMin, float speedMax,
                                                  float sizeMin, float sizeMax, uint32_t smokeFrom, uint32_t smokeTo,
                                                  uint32_t fireAFrom, uint32_t fireATo, uint32_t fireBFrom,
                                                  uint32_t fireBTo, double flightTime, double puffInterval) {
    auto* emitter = new BurstEmitter();
    const uint32_t colours[6] = {smokeFrom, smokeTo, fireAFrom, fireATo, fireBFrom, fireBTo};
    for (int32_t i = 0; i < count; ++i) {
        const float u1 = effectRandom();
        const float angle = direction + spread / 2 * (2 * u1 - 1);
        // One factor for speed and size: the fast fragments are the big ones.
        const float t = effectRandom();
        emitter->addChild(new BurstFragment(emitter, skin, x, y, z, angle, speedMin + t * (speedMax - speedMin),
                                            sizeMin + t * (sizeMax - sizeMin), colours, flightTime,
                                            std::max(puffInterval, 0.01)));
    }
    return emitter;
}
