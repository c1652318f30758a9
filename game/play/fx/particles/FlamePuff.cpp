// Flame puffs.
#include "fx/particles/FlamePuff.h"

#include <algorithm>
#include <cmath>

#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "render/Texture.h"

FlamePuff::FlamePuff(float x, float y, float z, float speedMin, float speedMax, float angle, float spread,
                     double sizeMin, double sizeMax, double lifeMin, double lifeMax)
    : TravelParticle(nullptr, x, y, z, 0.0f, 0.0f, 1.0f, 0xFFFFFFFFu, 0.0) {
    // One draw per statement, so the order is the same with every compiler.
    const float u1 = effectRandom();
    distance = speedMin + u1 * (speedMax - speedMin);
    const float u2 = effectRandom();
    const float direction_ = angle + spread / 2 * (2 * u2 - 1);
    direction = V3(std::cos(direction_), std::sin(direction_), 0.0f);
    const float u3 = effectRandom();
    const auto size = float(sizeMin + double(u3) * (sizeMax - sizeMin));
    scale = V3(size, size, 1.0f);
    const float u4 = effectRandom();
    life = lifeMin + double(u4) * (lifeMax - lifeMin);
    sheet = findGameResource<Texture>(u"explosion");
    shape(0.0f);
    updateVisuals();
}

void FlamePuff::shape(float p) {
    if (!sheet || sheet->skins.empty()) return;
    const size_t n = sheet->skins.size();
    pSkin = sheet->skins[std::min(n - 1, static_cast<size_t>(p * float(n)))].get();
}
