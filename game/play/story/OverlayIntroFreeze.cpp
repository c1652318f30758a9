// The intro's freezing Earth.
#include "story/OverlayIntroFreeze.h"

#include <algorithm>

#include "camera/BlendingCamera.h"
#include "language/TextIds.h"
#include "render/Renderable.h"
#include "story/CutsceneShip.h"
#include "story/StoryScenery.h"
#include "util/ColorBlend.h"

OverlayIntroFreeze::OverlayIntroFreeze() {
    using namespace story_scenery;
    const float w = float(halfWidth());
    addStarfield(scene);
    addSun(scene, 0.0f, 0.0f, 1.5f, 2.0f);
    shadowCorona = addShadowCorona(scene, 0.0f, 0.0f, 2.0f, 0xFF000000u);
    BlendingCamera* camera = blendingCamera();
    earth = addEarth(scene, camera ? camera->position.z : -w);
    auto* ship = new CutsceneShip();
    ship->setPositionNow(w - 75.0f, 50.0f, 0.0f);
    ship->setThrust(0.25f);
    scene->addChild(ship);
    speakerShip = ship;
}

OverlayIntroFreeze::~OverlayIntroFreeze() = default;

void OverlayIntroFreeze::tickContents(double time, double dt) {
    using namespace story_scenery;
    const float p = std::clamp(float((time - 1.0) / 34.0), 0.0f, 1.0f);
    earth->color = interpolateColor(0xFFFFFFFFu, 0xFF000000u, p);

    SpaceshipModel* ship = speakerShip;
    if (cue(time, dt, 2.0)) showText(text(TXT_CUTSCENEINTRO5X1), 4.0);
    if (cue(time, dt, 7.0)) say(true, text(TXT_CUTSCENEINTRO5X2), 4.0);
    if (cue(time, dt, 12.0)) showText(text(TXT_CUTSCENEINTRO5X3), 4.0);
    if (cue(time, dt, 17.0)) {
        say(true, text(TXT_CUTSCENEINTRO5X4), 2.0);
        easeTo(ship->heading, 3.07876f, 1.0f, 6);
    }
    if (cue(time, dt, 21.0)) showText(text(TXT_CUTSCENEINTRO5X5), 4.0);
    if (cue(time, dt, 26.0)) {
        say(true, text(TXT_CUTSCENEINTRO5X6), 4.0);
        easeTo(ship->thrust, 1.0f, 1.0f, 3);
        ship->moveTo(0.0f, 100.0f, 0.0f, 2, 4.0);
        easeTo(ship->modelScale, 0.5f, 0.25f, 2);
    }
    if (cue(time, dt, 29.0)) {
        closeWipe();
        fadeOutMusic();
    }
    if (cue(time, dt, 31.0)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
