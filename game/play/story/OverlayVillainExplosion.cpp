// The villain's ship explodes.
#include "story/OverlayVillainExplosion.h"

#include <cmath>

#include "camera/BlendingCamera.h"
#include "effects/EffectRandom.h"
#include "effects/SparkBurst.h"
#include "formations/DisplayEffects.h"
#include "fx/EffectDetail.h"
#include "fx/GameResources.h"
#include "fx/particles/BurstEmitter.h"
#include "fx/particles/DebrisEmitterByKind.h"
#include "math/Angles.h"
#include "render/Skin.h"
#include "story/StoryScenery.h"
#include "story/TweenSprite.h"
#include "world/GameObject.h"

OverlayVillainExplosion::OverlayVillainExplosion() {
    using namespace story_scenery;
    addStarfield(scene);
    addSun(scene, 0.0f, 0.0f, 3.0f, 4.0f);
    villainShip = new TweenSprite(findGameResource<Skin>(u"henterpriseCutscene:0"));
    villainShip->flip.x = -1.0f;
    scene->addChild(villainShip);
    bossBlast_ = findGameResource<Sound>(u"explosionBoss");
    metalBlast_ = findGameResource<Sound>(u"explosionMetalLarge");
}

OverlayVillainExplosion::~OverlayVillainExplosion() = default;

void OverlayVillainExplosion::explode() {
    // The emitters find their sprites by name: without the program's data only the draws and
    // the shake are left.
    const bool shows = display_effects::canShow();
    const bool high = effectDetailLevel() >= 1;
    for (int32_t i = 0; i < 5; ++i) {
        const float a = 2.0f * kAnglePi * float(i) / 5.0f;
        const float x = 50.0f * std::cos(a), y = 50.0f * std::sin(a);
        const float u = effectRandom();
        const auto count = int32_t(5.0f + 5.0f * u);
        if (!shows) continue;
        scene->addChild(new BurstEmitter(count, x, y, 0.0f, 10.0f, 200.0f + 300.0f * u, a, kAnglePi / 4.0f, 1.0f,
                                         4.0f + 4.0f * u, 0x80800000u, 0xFFFF0000u, 0x80FFFF00u, nullptr, nullptr,
                                         nullptr, 0.1875, 0.375));
        if (high)
            scene->addChild(new DebrisEmitterByKind(7, 2, x, y, 0.0f, a, kAnglePi, 100.0f + 150.0f * u,
                                                    200.0f + 300.0f * u, 1.0f, 1.0f, 0, 1.0, 0.0));
        scene->addChild(new SparkBurst(count, x, y, 0.0f, 100.0f, 400.0f + 400.0f * u, a, kAnglePi, 0xFFFF4000u,
                                       1.0f, 0.5));
    }
    if (shows)
        scene->addChild(BurstEmitter::BurstEmitterFragments(
            findGameResource<Skin>(u"debrisPanel:0"), high ? 5 : 3, 0.0f, 0.0f, 0.0f, kAnglePi / 2.0f,
            2.0f * kAnglePi, 200.0f, 600.0f, 0.4f, 0.8f, 0x80800000u, 0x80800000u, 0xFFFF0000u, 0xFFFF0000u,
            0x80FFFF00u, 0x80FFFF00u, 1.0 / 3.0, 0.25));
    playSound(bossBlast_, 0.0f, 0.0f, 0.0f, -0.5f, -0.5f);
    playSound(metalBlast_, 0.0f, 0.0f, 0.0f, -0.5f, -0.5f);
    if (BlendingCamera* camera = blendingCamera()) {
        camera->shakeAmplitude = 0.08;
        camera->shakeDuration = 4.0;
        camera->shakeTime = 0.0;
    }
}

void OverlayVillainExplosion::tickContents(double time, double dt) {
    if (cue(time, dt, 3.1)) explode();
    if (cue(time, dt, 4.1) && villainShip) {
        villainShip->bDeleted = true; // gone with the blast
        villainShip = nullptr;
    }
    if (cue(time, dt, 11.1)) closeWipe();
    if (cue(time, dt, 12.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
