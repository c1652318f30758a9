// The title logo's fades, tilt and growth.
#include "scene/TitleLogo.h"

#include <algorithm>
#include <cmath>

#include "camera/Camera.h"
#include "core/Qov.h"
#include "math/Angles.h"
#include "render/Skin.h"
#include "resource/ResourceManager.h"
#include "screen/Context.h"

namespace {


Skin* requiredSkin(const char16_t* name) { return ResourceManager::findInstalled<Skin>(true, name); }

} // namespace

TitleLogo::TitleLogo() {
    logo.setSkin(requiredSkin(u"logo:0"));
    shadowTwirl.setSkin(requiredSkin(u"logoTwirl:0"));
    shadowTwirl.color = 0xff000000u;
    twirl.setSkin(shadowTwirl.pSkin);
    twirl.setPosition(0.0f, 10.0f, 0.0f);
    updateVisuals();
}

TitleLogo::~TitleLogo() = default;

void TitleLogo::tick(double time, double dt) {
    TimedSprite::tick(time, dt);
    const uint32_t alpha = color & 0xff000000u;
    for (Renderable* part : {&logo, &shadowTwirl, &twirl}) part->color = (part->color & 0x00ffffffu) | alpha;
    age += dt;

    float lean = 0.3f * kAnglePi;
    auto* context = qov ? dynamic_cast<Context*>(qov->pCurrentContext) : nullptr;
    if (context && context->camera) {
        const V3& eye = context->camera->position;
        lean -= std::atan2(position.y - eye.y, position.z - eye.z);
    }
    const double growth = std::clamp(age - (fadeIn + std::max(delay, 0.0)), 0.0, 1.0);
    for (Renderable* part : {&shadowTwirl, &twirl}) {
        part->rotation = V3(lean, 0.0f, float(-0.25 * time));
        part->scale.x = part->scale.y = float(3.0 * growth);
        part->updateVisuals();
    }
}

void TitleLogo::render() {
    if (delay > 0.0) return;
    shadowTwirl.render();
    twirl.render();
    logo.render();
}

void TitleLogo::updateVisuals() {
    TimedSprite::updateVisuals();
    for (Renderable* part : {&logo, &shadowTwirl, &twirl}) part->setPostXform(&xform);
}
