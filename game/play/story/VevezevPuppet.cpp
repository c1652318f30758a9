// The story's chicken puppets.
#include "story/VevezevPuppet.h"

#include <cmath>

#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "render/Texture.h"

VevezevPuppet::VevezevPuppet(float x, float y, float z)
    : startPosition(x, y, z), currentPosition(x, y, z), texture(findGameResource<Texture>(u"vevezevPuppet")) {
    phase = effectRandom();
}

VevezevPuppet::~VevezevPuppet() = default;

void VevezevPuppet::tick(double, double dt) {
    phase += float(dt);
    phase -= std::floor(phase);
    const float w = phase < 0.5f ? phase : 1.0f - phase;
    if (texture && !texture->skins.empty()) {
        const auto frame = int32_t(2.0f * w * float(texture->skins.size() - 1));
        if (frame >= 0 && size_t(frame) < texture->skins.size()) pSkin = texture->skins[size_t(frame)].get();
    }
    position = V3(currentPosition.x, currentPosition.y + 2.0f * 2.0f * w, currentPosition.z);
    updateVisuals();
}
