// Exhaust flames.
#include "fx/particles/ExhaustEmitter.h"

#include <algorithm>
#include <cmath>

#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "render/Renderable.h"
#include "render/Skin.h"

ExhaustEmitter::ExhaustEmitter(int32_t count) {
    skin_ = findGameResource<Skin>(u"particleExhaust:0");
    const int32_t n = count > 0 ? count : 0;
    particles_.resize(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        auto* sprite = new Renderable();
        sprite->bSkipVisibility = true;
        sprite->pSkin = skin_;
        sprite->bHidden = true;
        addChild(sprite);
        particles_[size_t(i)].sprite = sprite;
        // Staggered, so the stream is even from the first frame on.
        particles_[size_t(i)].age = kParticleLife * double(i) / double(n);
    }
}

ExhaustEmitter::~ExhaustEmitter() = default;

void ExhaustEmitter::restart(Particle& p) {
    const float side = (effectRandom() - 0.5f) * spreadWidth;
    const float c = std::cos(direction), s = std::sin(direction);
    p.start = V3(position.x - s * side, position.y + c * side, position.z);
    p.velocity = V3(c * speed, s * speed, 0.0f);
    p.age = 0.0;
    p.started = true;
}

void ExhaustEmitter::tick(double, double dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        if (!p.started) {
            // The first placement keeps the staggered age.
            const double age = p.age;
            restart(p);
            p.age = age;
        } else if (p.age >= kParticleLife) {
            restart(p);
        }
        const auto t = float(p.age / kParticleLife);
        const auto age = float(p.age);
        Renderable* sprite = p.sprite;
        sprite->bHidden = false;
        sprite->position = V3(p.start.x + p.velocity.x * age, p.start.y + p.velocity.y * age, p.start.z);
        const float size = particleSize * (1.0f - 0.75f * t);
        sprite->scale = V3(size, size, 1.0f);
        // A particle past its life (drawn once more before it goes) is clear, not wrapped round.
        const auto alpha = static_cast<uint32_t>(float(colour >> 24) * std::clamp(1.0f - t, 0.0f, 1.0f));
        sprite->color = (colour & 0x00FFFFFFu) | (alpha << 24);
        sprite->updateVisuals();
    }
}

void ExhaustEmitter::render() {
    for (Particle& p : particles_) p.sprite->render();
}
