// Laser streaks.
#include "fx/LaserStreak.h"

#include <algorithm>
#include <cmath>

#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "render/Quad.h"
#include "render/Texture.h"

namespace {
Renderable* makeFlare(Skin* skin, float x, float y, float z) {
    auto* flare = new Renderable();
    flare->pSkin = skin;
    flare->position = V3(x, y, z);
    flare->updateVisuals();
    return flare;
}
} // namespace

LaserStreak::LaserStreak(float x, float y, float z, float length, float angle, int32_t streakKind)
    : kind(streakKind), k(float(streakKind + 1) * 0.5f) {
    position = V3(x, y, z);
    rotation = V3(0.0f, 0.0f, angle);
    Texture* laser = findGameResource<Texture>(u"laser");
    Quad* frame = nullptr;
    if (laser && kind >= 0 && size_t(kind) < laser->skins.size()) frame = dynamic_cast<Quad*>(laser->skins[kind].get());
    if (frame) {
        auto* quad = new Quad();
        quad->copyTexture(frame);
        // A random start along the frame, so that streaks fired together do not look alike.
        const float shift = (effectRandom() - 0.5f) * (quad->u1 - quad->u0);
        quad->u0 += shift;
        quad->u1 += shift;
        quad->setSize(length, frame->height);
        quad->getAnchorPoint(4);
        pSkin = quad;
        bOwnsSkin = true;
    }
    Skin* flareSkin = findGameResource<Skin>(u"flareSmall:2");
    startFlare = makeFlare(flareSkin, x, y, z);
    endFlare = makeFlare(flareSkin, x + length * std::cos(angle), y + length * std::sin(angle), z);
    addChild(startFlare);
    addChild(endFlare);
    updateVisuals();
}

int32_t LaserStreak::alphaAt(double t) {
    const double g = std::clamp(t / kLife, 0.0, 1.0);
    return int32_t(255.0 * (1.0 - g * g));
}

void LaserStreak::tick(double time, double dt) {
    age += dt;
    if (auto* quad = dynamic_cast<Quad*>(pSkin); quad && bOwnsSkin) {
        Vertex* v = quad->vertexBuffer.vertexArray;
        for (int i = 0; i < 4; ++i) v[i].u -= float(dt) * 0.5f * k;
        quad->vertexBuffer.upload();
    }
    const float g = float(std::clamp(age / kLife, 0.0, 1.0));
    const float r = effectRandom();
    startFlare->setScaleXY((0.75f + 0.5f * r) * startFlareFactor() * (1.0f - g));
    const float r2 = effectRandom();
    endFlare->setScaleXY((0.75f + 0.5f * r2) * endFlareFactor() * (1.0f - g));
    const int32_t alpha = alphaAt(age);
    color = (color & 0x00FFFFFFu) | (uint32_t(alpha) << 24);
    if (alpha <= 0) bDeleted = true;
    Renderable::tick(time, dt);
}

void LaserStreak::render() {
    Renderable::render();
    QovBase::render();
}
