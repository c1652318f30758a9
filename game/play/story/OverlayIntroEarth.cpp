// The intro's Earth scene.
#include "story/OverlayIntroEarth.h"

#include <algorithm>

#include "camera/BlendingCamera.h"
#include "language/TextIds.h"
#include "math/Angles.h"
#include "render/Renderable.h"
#include "story/CutsceneShip.h"
#include "story/SpaceBurger.h"
#include "story/StoryScenery.h"

namespace {
}

OverlayIntroEarth::OverlayIntroEarth() {
    using namespace story_scenery;
    const float w = float(halfWidth());
    addStarfield(scene);
    addSun(scene, 0.0f, 0.0f, 1.5f, 2.0f);
    shadowCorona = addShadowCorona(scene, 0.0f, 0.0f, 0.0f, 0xFF000000u);
    BlendingCamera* camera = blendingCamera();
    addEarth(scene, camera ? camera->position.z : -w);
    auto* burger = new SpaceBurger();
    burger->position = V3(2.25f * w, 0.0f, 0.0f);
    burger->updateVisuals();
    scene->addChild(burger);
    auto* ship = new CutsceneShip();
    ship->setPositionNow(w, 0.0f, 0.0f);
    scene->addChild(ship);
    speakerShip = ship;
    if (camera) camera->setPosition(-w, 0.0f, camera->position.z);
}

OverlayIntroEarth::~OverlayIntroEarth() = default;

float OverlayIntroEarth::shadowScaleAt(double time) {
    const auto easeOut = [](double from, double t) {
        const float p = std::clamp(float((t - from) / 4.0), 0.0f, 1.0f);
        return 1.0f - (1.0f - p) * (1.0f - p);
    };
    if (during(time, 49.1, 53.1)) return 8.0f * easeOut(49.1, time);
    if (during(time, 75.1, 79.1)) return 8.0f - 6.0f * easeOut(75.1, time);
    return -1.0f;
}

void OverlayIntroEarth::tickContents(double time, double dt) {
    using namespace story_scenery;
    const float w = float(halfWidth());
    const float shadow = shadowScaleAt(time);
    if (shadow >= 0.0f && shadowCorona) shadowCorona->setScaleXY(shadow);

    SpaceshipModel* ship = speakerShip;
    if (cue(time, dt, 0.1)) {
        ship->moveTo(2.0f * w - 75.0f, -50.0f, 0.0f, 4, 25.0);
        moveCamera(2.0f * w, 0.0f, 0.0f, 6, 25.0);
    }
    if (cue(time, dt, 5.1)) showText(text(TXT_CUTSCENEINTRO2X1), 3.0);
    if (cue(time, dt, 14.1)) showText(text(TXT_CUTSCENEINTRO2X2), 5.0);
    if (cue(time, dt, 22.1)) easeTo(ship->thrust, 0.25f, 0.25f, 3);
    if (cue(time, dt, 26.1)) say(true, text(TXT_CUTSCENEINTRO2X3), 4.0);
    if (cue(time, dt, 30.1)) say(true, text(TXT_CUTSCENEINTRO2X4), 3.0);
    if (cue(time, dt, 33.1)) say(true, text(TXT_CUTSCENEINTRO2X5), 3.0);
    if (cue(time, dt, 36.1)) say(true, text(TXT_CUTSCENEINTRO2X6), 3.0);
    if (cue(time, dt, 39.1)) say(true, text(TXT_CUTSCENEINTRO2X7), 4.0);
    if (cue(time, dt, 45.1)) showText(text(TXT_CUTSCENEINTRO2X8), 3.0);
    if (cue(time, dt, 53.1)) showText(text(TXT_CUTSCENEINTRO2X9), 3.0);
    if (cue(time, dt, 57.1)) say(true, text(TXT_CUTSCENEINTRO2X10), 2.0);
    if (cue(time, dt, 60.1)) showText(text(TXT_CUTSCENEINTRO2X11), 4.0);
    if (cue(time, dt, 64.1)) showText(text(TXT_CUTSCENEINTRO2X12), 4.0);
    if (cue(time, dt, 68.1)) say(true, text(TXT_CUTSCENEINTRO2X13), 2.0);
    if (cue(time, dt, 70.1)) showText(text(TXT_CUTSCENEINTRO2X14), 2.0);
    if (cue(time, dt, 72.1)) {
        say(true, text(TXT_CUTSCENEINTRO2X15), 2.0);
        easeTo(ship->heading, kAnglePi, 0.5f, 6);
    }
    if (cue(time, dt, 75.1)) {
        easeTo(ship->thrust, 1.0f, 0.25f, 3);
        ship->moveTo(w - 75.0f, 50.0f, 0.0f, 6, 10.0);
        moveCamera(0.0f, 0.0f, 0.0f, 6, 10.0);
    }
    if (cue(time, dt, 80.1)) showText(text(TXT_CUTSCENEINTRO2X16), 3.0);
    if (cue(time, dt, 83.1)) showText(text(TXT_CUTSCENEINTRO2X17), 3.0);
    if (cue(time, dt, 86.1)) {
        closeWipe();
        fadeOutMusic();
    }
    if (cue(time, dt, 87.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
