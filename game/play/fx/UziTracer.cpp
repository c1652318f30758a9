// Ray tracers.
#include "fx/UziTracer.h"

#include <algorithm>
#include <cmath>

#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "render/Quad.h"

UziTracer::UziTracer(float startX, float startY, float startZ, float endX, float endY, float endZ) {
    const float dx = startX - endX, dy = startY - endY;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Its own copy of the sprite with the origin on the right edge, so that the tracer ends
    // at the end point and shrinks towards it.
    if (Quad* sprite = findGameResource<Quad>(u"bulletUzi:0")) {
        auto* quad = new Quad();
        quad->copyTexture(sprite);
        quad->getAnchorPoint(6);
        pSkin = quad;
        bOwnsSkin = true;
    }
    position = V3(endX, endY, endZ);
    rotation = V3(0.0f, 0.0f, std::atan2(dy, dx) + kAnglePi);
    const float spriteWidth = pSkin ? std::fabs(pSkin->width) : 0.0f;
    initialScaleX = spriteWidth > 0.0f ? length / spriteWidth : 0.0f;
    scale = V3(initialScaleX, 1.0f, 1.0f);
    flare = new Renderable();
    flare->pSkin = findGameResource<Skin>(u"flareSmall:0");
    flare->position = V3(endX, endY, endZ);
    flare->updateVisuals();
    addChild(flare);
    (void)startZ;
    updateVisuals();
}

void UziTracer::tick(double time, double dt) {
    age += dt;
    scale.x = initialScaleX * (1.0f - float(std::clamp(age / kShrinkTime, 0.0, 1.0)));
    updateVisuals();
    const float g = float(std::clamp(age / kLife, 0.0, 1.0));
    flare->setScaleXY((0.75f + 0.5f * effectRandom()) * 0.5f * (1.0f - g));
    if (g >= 1.0f) bDeleted = true;
    Renderable::tick(time, dt);
}

void UziTracer::render() {
    Renderable::render();
    QovBase::render();
}
