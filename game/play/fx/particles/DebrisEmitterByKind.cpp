// Debris pieces by kind.
#include "fx/particles/DebrisEmitterByKind.h"

#include <algorithm>

#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "fx/particles/GravityParticle.h"
#include "fx/particles/TravelParticle.h"
#include "render/Skin.h"

namespace {

const char16_t* const kKindSkins[] = {u"debrisNut:0",   u"debrisScrew:0",    u"debrisPanel:0", u"debrisGlass:0",
                                      u"debrisGlass2:0", u"debrisEggshell:0", u"debrisStone:0"};
constexpr int32_t kPlainKinds = 7;

} // namespace

Skin* DebrisEmitterByKind::skinOfKind(int32_t kind) {
    if (kind < 0 || kind >= kPlainKinds) return nullptr;
    return findGameResource<Skin>(kKindSkins[kind]);
}

int32_t DebrisEmitterByKind::pieceKind(int32_t kind, float u) {
    const auto pick = [u](int32_t first, int32_t n) { return first + std::min(n - 1, static_cast<int32_t>(u * float(n))); };
    switch (kind) {
    case 7: return pick(0, 3);
    case 8: return pick(3, 2);
    case 9: return pick(0, 6);
    default: return kind;
    }
}

DebrisEmitterByKind::DebrisEmitterByKind(int32_t kind, int32_t count, float x, float y, float z, float direction,
                                         float spread, float speedA, float speedB, float sizeA, float sizeB,
                                         int32_t flag, double timeA, double timeB) {
    Skin* fixed = kind >= 7 ? nullptr : skinOfKind(kind);
    for (int32_t i = 0; i < count; ++i) {
        Skin* skin = fixed;
        if (kind >= 7) {
            const float u = effectRandom();
            skin = skinOfKind(pieceKind(kind, u));
        }
        const float u1 = effectRandom();
        const float angle = direction + spread / 2 * (2 * u1 - 1);
        const float t = effectRandom();
        const float speed = speedA + t * (speedB - speedA);
        const float size = sizeA + t * (sizeB - sizeA);
        const float u2 = effectRandom();
        const double life = timeA * (0.75 + 0.5 * double(u2));
        if (flag != 0) {
            addChild(new GravityParticle(skin, x, y, z, angle, speed, size, life, timeB));
        } else {
            // Without gravity a piece travels what its speed covers in half its life (it slows to a stop).
            auto* piece = new TravelParticle(skin, x, y, z, angle, speed * float(life) / 2, size, 0xFFFFFFFFu, life);
            piece->age = std::min(timeB, life);
            addChild(piece);
        }
    }
}
