// Flickering flares.
#include "effects/FlickerSprite.h"

#include "effects/EffectRandom.h"
#include "math/Easing.h"
#include "render/Texture.h"

FlickerSprite::FlickerSprite() = default;
FlickerSprite::~FlickerSprite() = default;

FlickerSprite* FlickerSprite::FlickerSpriteFlare(float x, float y, float z, uint32_t colour, float size, double rate) {
    auto* flare = new FlickerSprite();
    flare->startIntensity = size;
    flare->rate = rate;
    if (size <= 2.0f) {
        Texture* small = requiredTexture(u"flareSmall");
        flare->pSkin = small->skins.empty() ? nullptr : small->skins[0].get();
    } else {
        flare->pSkin = requiredSkin(u"flareBig:0");
        flare->startIntensity = size / 2;
    }
    flare->position = V3(x, y, z);
    flare->updateVisuals();
    flare->color = colour;
    return flare;
}

void FlickerSprite::tick(double, double dt) {
    progress += float(rate * dt);
    const float p = clamp01(progress);
    const float r = effectRandom();
    setScaleXY(startIntensity * (1.0f - p) * (0.75f + 0.5f * r));
    if (progress > 1.0f) bDeleted = true;
}
