// The fan on Earth.
#include "story/FanRig.h"

#include <algorithm>
#include <cmath>

#include "fx/GameResources.h"
#include "render/Renderable.h"
#include "render/Texture.h"
#include "story/StoryScenery.h"
#include "story/TweenSprite.h"

FanRig::FanRig(float start)
    : texture(findGameResource<Texture>(u"fan")), speed(start, 0.125f, 1, true), glowValue(start, 0.25f, 1, true) {}

void FanRig::build(QovBase* scene) {
    using namespace story_scenery;
    earth = new TweenSprite(findGameResource<Skin>(u"planets:3"));
    earth->setPositionNow(float(halfWidth() / 2), float(halfHeight() / 4), 0.0f);
    scene->addChild(earth);
    blades = new Renderable();
    scene->addChild(blades);
    glow = new Renderable();
    if (texture && !texture->skins.empty()) glow->setSkin(texture->skins.back().get());
    scene->addChild(glow);
    follow();
}

float FanRig::advance(float phase, double dt, float speed) {
    const float step = float(std::min(8.0 * dt, 0.5));
    phase = std::fmod(phase + step * speed, 1.0f);
    return phase < 0.0f ? phase + 1.0f : phase;
}

int32_t FanRig::bladeFrame(float phase, int32_t skins) {
    const int32_t n = skins - 1;
    return std::min(int32_t(phase * float(n)), n);
}

void FanRig::animate(double time, double dt) {
    speed.tick(time, dt);
    glowValue.tick(time, dt);
    phase = advance(phase, dt, speed.value);
    if (texture && texture->skins.size() > 1) {
        Skin* skin = texture->skins[size_t(bladeFrame(phase, int32_t(texture->skins.size())))].get();
        if (skin != blades->pSkin) {
            blades->setSkin(skin);
            blades->updateVisuals();
        }
    }
    glow->color = (glow->color & 0x00FFFFFFu) | (uint32_t(255.0f * glowValue.value) << 24);
}

void FanRig::follow() {
    blades->position = earth->position;
    blades->updateVisuals();
    glow->position = blades->position;
    glow->updateVisuals();
}
