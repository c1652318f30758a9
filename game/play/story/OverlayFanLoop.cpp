// The feathers blown off the sun.
#include "story/OverlayFanLoop.h"

#include <algorithm>

#include "audio/Sound.h"
#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "language/TextIds.h"
#include "math/Angles.h"
#include "render/Renderable.h"
#include "story/StoryScenery.h"
#include "story/TweenSprite.h"

OverlayFanLoop::OverlayFanLoop() {
    using namespace story_scenery;
    const int32_t w = halfWidth();
    addStarfield(scene);
    addSun(scene, 0.0f, 0.0f, 3.0f, 4.0f);
    shadowCorona = addShadowCorona(scene, 0.0f, 0.0f, 2.0f, 0xFF000000u);
    feathers = new QovBase();
    scene->addChild(feathers);
    addFeatherCloud(feathers, u"henterpriseCutscene:1", kCloudSize, 0.0f, 0.0f, float(w), 0.0f, 2.0f * kAnglePi);
    loopSound_ = findGameResource<Sound>(u"fanLoop");
}

OverlayFanLoop::~OverlayFanLoop() = default;

void OverlayFanLoop::onActivate(bool first) {
    StoryOverlay::onActivate(first);
    if (loopSound_) fanSound.play(loopSound_, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0);
}

uint32_t OverlayFanLoop::shadowAlpha(double time) {
    const float s = std::clamp(float((time - 3.0) * 0.25), 0.0f, 1.0f);
    return uint32_t(255.0f - 255.0f * s * s);
}

void OverlayFanLoop::tickContents(double time, double dt) {
    using namespace story_scenery;
    shadowCorona->color = (shadowCorona->color & 0x00FFFFFFu) | (shadowAlpha(time) << 24);
    if (cue(time, dt, 2.1)) {
        const float w = float(halfWidth());
        for (BasicLink* c = feathers->firstChild; c; c = c->next) {
            InterpolatedVector& move = static_cast<TweenSprite*>(c)->targetPosition;
            const float u = effectRandom();
            move.type = 2;
            move.rate = 1.0f / (8.0f + 4.0f * u);
            move.start = move.value;
            move.target = V3(move.value.x - 2.0f * w, move.value.y, move.value.z);
            move.progress = 0.0f;
        }
    }
    if (cue(time, dt, 6.1)) showText(text(TXT_CUTSCENEPLANETEARTHDONE2X1), 4.0);
    if (cue(time, dt, 11.1)) closeWipe();
    if (cue(time, dt, 12.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
