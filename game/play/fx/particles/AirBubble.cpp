// Air bubbles.
#include "fx/particles/AirBubble.h"

#include <algorithm>
#include <cmath>

#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "render/Texture.h"

namespace {


Skin* bubbleSkin(float size) {
    Texture* sheet = findGameResource<Texture>(u"airBubble");
    if (!sheet || sheet->skins.empty()) return nullptr;
    const size_t last = sheet->skins.size() - 1;
    const auto index = std::min(last, static_cast<size_t>(std::max(0.0f, size) * float(last)));
    return sheet->skins[index].get();
}

} // namespace

AirBubble::AirBubble(float x, float y, float z, float travel, float angle, float bubbleScale, uint32_t colour,
                     double rate)
    : TravelParticle(bubbleSkin(bubbleScale), x, y, z, angle, travel, bubbleScale, colour, rate > 0.0 ? 1.0 / rate : 0.0) {
    driftPhase = kAngleTwoPi * effectRandom();
    driftWidth = 0.25f * travel * effectRandom();
}

void AirBubble::shape(float p) {
    const float side = driftWidth * std::sin(driftPhase + 3.0f * kAngleTwoPi * p);
    position.x += -direction.y * side;
    position.y += direction.x * side;
}
