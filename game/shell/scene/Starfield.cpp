#include "scene/Starfield.h"

#include <cmath>

#include "camera/Camera.h"
#include "persistence/GameConfigurationRecord.h"
#include "render/Skin.h"
#include "render/device/RenderDevice.h"
#include "resource/ResourceManager.h"
#include "services/GameServices.h"

namespace {
constexpr const char16_t* kStyleSprites[5] = {u"starfieldQuillet1:0", u"starfieldQuillet2:0", u"starfieldQuillet3:0",
                                              u"starfieldQuillet4:0", u"starfieldRax:0"};

// Wraps into [0, size): fmod, plus the size when the value was negative.
float wrap(float value, float size) {
    float r = std::fmod(value, size);
    if (value < 0.0f) r += size;
    return r;
}
} // namespace

Starfield::Starfield(bool hyperspace) : bHyperspace(hyperspace) {
    bSkipVisibility = true;
    setStyle(4);
}

Starfield::~Starfield() = default;

void Starfield::setStyle(int newStyle) {
    style = newStyle;
    const char16_t* sprite = bHyperspace                        ? u"starfieldHyperspace:0"
                             : (newStyle >= 0 && newStyle <= 4) ? kStyleSprites[newStyle]
                                                                : nullptr;
    if (!sprite) return;
    Skin* skin = ResourceManager::findInstalled<Skin>(true, sprite);
    if (skin != pSkin) {
        pSkin = skin;
        updateVisuals();
    }
}

bool Starfield::tileSize(float& tw, float& th) const {
    if (!pSkin) return false;
    tw = pSkin->width * scale.x;
    th = pSkin->height * scale.y;
    return tw > 0.0f && th > 0.0f && std::isfinite(tw) && std::isfinite(th);
}

void Starfield::tick(double time, double dt) {
    speed.tick(time, dt);
    angle.tick(time, dt);
    const float d = speed.value * float(dt);
    offset.x += std::cos(angle.value) * d;
    offset.y += std::sin(angle.value) * d;
    // A sprite without size has nothing to wrap into.
    if (!pSkin || pSkin->width <= 0.0f || pSkin->height <= 0.0f) return;
    offset.x = wrap(offset.x, pSkin->width);
    offset.y = wrap(offset.y, pSkin->height);
}

void Starfield::render() {
    // Hyperspace starfields are left out when the game's detail option is off.
    if (bHyperspace) {
        const GameConfigurationRecord* settings = gameServices().configuration();
        if (settings && settings->detailLevel == 0) return;
    }
    if ((color >> 24) == 0) return;
    Camera* camera = render_device::camera();
    if (!camera) return;
    float r[4];
    camera->getViewRect(r, 0.0f);
    const float left = r[0], top = r[1], right = r[2], bottom = r[3];
    float tw = 0.0f, th = 0.0f;
    if (!tileSize(tw, th)) return;
    double i = std::trunc(double(left) / tw);
    if (left < 0.0f) i -= 1.0;
    double j = std::trunc(double(bottom) / th);
    if (bottom < 0.0f) j -= 1.0;
    const float x0 = float(i * tw) - offset.x;
    int tiles = 0;
    for (float y = float(j * th) - offset.y; y < top && tiles < kMaxTilesPerFrame; y += th) {
        for (float x = x0; x < right && tiles < kMaxTilesPerFrame; x += tw, ++tiles) {
            position = V3(x, y, 0.0f);
            updateVisuals();
            Renderable::render();
        }
    }
}
