// Feathers.
#include "fx/particles/Feather.h"

#include <algorithm>

#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "render/Texture.h"

namespace {

Skin* featherSkin() {
    Texture* sheet = findGameResource<Texture>(u"feather");
    const float u = effectRandom();
    if (!sheet || sheet->skins.empty()) return nullptr;
    const auto index = std::min(sheet->skins.size() - 1, static_cast<size_t>(u * float(sheet->skins.size())));
    return sheet->skins[index].get();
}

float sizeOf(int32_t style) { return style == 0 ? 2.0f : (style == 6 ? 0.5f : 1.0f); }

} // namespace

Feather::Feather(int32_t featherStyle, float x, float y, float z, float angle, float value)
    : TravelParticle(featherSkin(), x, y, z, angle, value, sizeOf(featherStyle),
                     featherStyle == 6 ? 0xFFFFDB6Au : 0xFFFFFFFFu, featherStyle == 0 ? kLife / 2 : kLife),
      style(featherStyle) {
    turnRate = 6.0f * effectRandom() - 3.0f;
    startAngle = angle;
    rotation.z = angle;
}

void Feather::shape(float) { rotation.z = startAngle + turnRate * float(age); }
