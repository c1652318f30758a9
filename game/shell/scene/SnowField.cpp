// The snow field's drift.
#include "scene/SnowField.h"

#include <algorithm>
#include <cmath>

#include "base/Fatal.h"
#include "base/SharedRandom.h"
#include "camera/Camera.h"
#include "core/Qov.h"
#include "graphics/QovGraphics.h"
#include "math/Angles.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"

namespace {


// One value of the shared generator in [0, 1).
float nextUnit() { return sharedRandomUnit(); }

int32_t fieldScreenWidth() { return qov && qov->pQovGraphics ? qov->pQovGraphics->screenWidth : 800; }
int32_t fieldScreenHeight() { return qov && qov->pQovGraphics ? qov->pQovGraphics->screenHeight : 480; }

} // namespace

SnowField::SnowField(Camera* camera, float spread, float density)
    : camera(camera), count(std::max(int32_t(128.0f * density), 0)), spread(spread),
      sprite(ResourceManager::findInstalled<Texture>(true, u"snowFlake")) {
    QOV_ASSERT_TEXT(!sprite->skins.empty(), u"!sprite->skins.isEmpty()");
    flakes = std::make_unique<SnowFlake[]>(size_t(count));
    const int32_t w = fieldScreenWidth(), h = fieldScreenHeight();
    // Between the screen plane and the camera: z from -W/3 to 0 (the division rounds to 0).
    const float nearest = float(w / -3);
    for (int32_t i = 0; i < count; ++i) {
        SnowFlake& flake = flakes[i];
        flake.phase = nextUnit() * kAngleTwoPi;
        flake.z = nextUnit() * nearest;
        flake.y = -float(h) * spread / 2.0f + nextUnit() * float(h) * spread;
        flake.x = -float(w) * spread / 2.0f + nextUnit() * float(w) * spread;
        flake.setScaleXY(0.5f);
        flake.rotation.z = 2.0707965f;
        flake.updateVisuals();
        flake.color = (flake.color & 0x00ffffffu) | 0x80000000u;
        flake.bSkipVisibility = true;
    }
}

SnowField::~SnowField() = default;

void SnowField::tick(double /*time*/, double dt) {
    const float cx = camera ? camera->position.x : 0.0f;
    const float cy = camera ? camera->position.y : 0.0f;
    const float hw = spread * float(fieldScreenWidth()) * 0.5f;
    const float hh = spread * float(fieldScreenHeight()) * 0.5f;
    const float step = float(dt);
    const int32_t frames = int32_t(sprite->skins.size());
    for (int32_t i = 0; i < count; ++i) {
        SnowFlake& flake = flakes[i];
        // The wrap comes before the move, so a flake may stand just outside for one frame.
        if (flake.x < cx - hw) flake.x += 2.0f * hw;
        if (flake.x > cx + hw) flake.x -= 2.0f * hw;
        if (flake.y < cy - hh) flake.y += 2.0f * hh;
        if (flake.y > cy + hh) flake.y -= 2.0f * hh;
        flake.phase = std::fmod(flake.phase + 2.0f * step, kAngleTwoPi);
        if (flake.phase < 0.0f) flake.phase += kAngleTwoPi;
        flake.x += -8.0f * step;
        flake.y += 16.0f * step;
        const int32_t frame = int32_t(float(frames - 1) * std::clamp(flake.phase / kAngleTwoPi, 0.0f, 1.0f));
        if (frame >= 0 && frame < frames) flake.pSkin = sprite->skins[size_t(frame)].get();
        flake.position = V3(flake.x, flake.y, flake.z);
        flake.updateVisuals();
    }
}

void SnowField::render() {
    for (int32_t i = 0; i < count; ++i) flakes[i].render();
}
