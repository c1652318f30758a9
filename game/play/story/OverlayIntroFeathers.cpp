// The intro's feather scene.
#include "story/OverlayIntroFeathers.h"

#include <algorithm>
#include <cmath>

#include "base/SharedRandom.h"
#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "language/TextIds.h"
#include "math/Angles.h"
#include "render/Skin.h"
#include "render/Renderable.h"
#include "story/StoryScenery.h"
#include "story/TweenSprite.h"

namespace {
}

OverlayIntroFeathers::OverlayIntroFeathers() {
    using namespace story_scenery;
    const float w = float(halfWidth()), h = float(halfHeight());
    addStarfield(scene);
    addSun(scene, 0.0f, 0.0f, 3.0f, 4.0f);
    shadowCorona = addShadowCorona(scene, 0.0f, 0.0f, 2.0f, 0x00000000u);
    feathers = new QovBase();
    scene->addChild(feathers);
    villainShip = new TweenSprite(findGameResource<Skin>(u"henterpriseCutscene:0"));
    villainShip->bSkipVisibility = true;
    villainShip->setPositionNow(0.6f * w, 0.3f * h, 0.0f);
    villainShip->moveTo(-w, -0.3f * h, 0.0f, 1, 25.0);
    villainShip->setScale(0.75f);
    easeTo(villainShip->tweenScale, 1.25f, 0.05f, 1);
    scene->addChild(villainShip);
}

OverlayIntroFeathers::~OverlayIntroFeathers() = default;

void OverlayIntroFeathers::spewFeathers(double time) {
    using namespace story_scenery;
    const int32_t n = 1 + int32_t((nextSharedRandom() >> 16) % 4);
    Skin* skin = findGameResource<Skin>(u"henterpriseCutscene:1");
    const V3 from = villainShip->targetPosition.value;
    for (int32_t i = 0; i < n; ++i) {
        const float a = effectRandom() * 3.0f * kAnglePi / 2.0f - kAnglePi / 2.0f;
        const float d = 400.0f * effectRandom();
        const float r0 = 2.0f * kAnglePi * effectRandom();
        const float s = kAnglePi * effectRandom() - kAnglePi / 2.0f;
        const float g = 0.25f + 0.75f * effectRandom();
        const float t = 4.0f + 2.0f * effectRandom();
        auto* feather = new TweenSprite(skin);
        feather->bSkipVisibility = true;
        feather->setPositionNow(from.x, from.y, from.z);
        feather->moveTo(from.x + d * std::cos(a), from.y + d * std::sin(a), from.z, 3, double(t));
        feather->angle.setValue(r0);
        easeTo(feather->angle, r0 + s * t, 1.0f / (1.25f * t), 3);
        feather->setScale(0.0f);
        easeTo(feather->tweenScale, g, 1.0f / (0.5f * t), 3);
        feathers->addChild(feather);
    }
    nextFeatherTime = time + 0.1 + 0.4 * double(effectRandom());
}

void OverlayIntroFeathers::tickContents(double time, double dt) {
    using namespace story_scenery;
    const float p = std::clamp(float((time - 5.0) / 15.0), 0.0f, 1.0f);
    shadowCorona->color = uint32_t(255.0f * p * p) << 24;
    if (time > nextFeatherTime) spewFeathers(time);

    if (cue(time, dt, 5.1)) showText(text(TXT_CUTSCENEINTRO4X1), 4.0);
    if (cue(time, dt, 11.1)) showText(text(TXT_CUTSCENEINTRO4X2), 4.0);
    if (cue(time, dt, 15.1)) closeWipe();
    if (cue(time, dt, 16.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
