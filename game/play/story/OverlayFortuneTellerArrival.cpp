// The arrival at the fortune teller.
#include "story/OverlayFortuneTellerArrival.h"

#include "language/TextIds.h"
#include "math/Angles.h"
#include "player/SpaceshipModel.h"
#include "story/FortuneTeller.h"
#include "story/HenSolo.h"
#include "story/StoryScenery.h"

namespace {

constexpr StoryOverlay::Line kFortuneTellerArrivalLines[] = {
    {3.1, story_lines::N, TXT_CUTSCENEFORTUNETELLERARRIVE1, 3.0},
    {7.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERARRIVE2, 2.0},
    {11.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERARRIVE3, 3.0},
    {14.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERARRIVE4, 4.0},
    {18.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERARRIVE5, 4.0},
    {22.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERARRIVE6, 3.0},
    {25.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERARRIVE7, 3.0},
    {29.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERARRIVE8, 3.0},
    {32.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERARRIVE9, 3.0},
    {37.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERARRIVE10, 4.0},
    {44.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERARRIVE11, 2.0},
    {46.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERARRIVE12, 3.0},
    {52.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERARRIVE13, 3.0},
    {55.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERARRIVE14, 5.0},
    {60.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERARRIVE15, 3.0},
    {63.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERARRIVE16, 8.0},
    {71.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERARRIVE17, 2.0},
    {73.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERARRIVE18, 3.0},
    {78.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERARRIVE19, 4.0},
    {83.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERARRIVE20, 4.0},
    {87.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERARRIVE21, 2.0},
    {90.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERARRIVE22, 4.0},
    {94.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERARRIVE23, 2.0},
    {97.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERARRIVE24, 4.0},
    {102.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERARRIVE25, 3.0},
    {106.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERARRIVE26, 4.0},
    {110.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERARRIVE27, 3.0},
    {114.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERARRIVE28, 8.0},
    {122.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERARRIVE29, 2.0},
    {125.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERARRIVE30, 6.0},
    {133.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERARRIVE31, 4.0},
    {137.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERARRIVE32, 3.0},
    {143.1, story_lines::N, TXT_CUTSCENEFORTUNETELLERARRIVE33, 3.0},
    {148.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERARRIVE34, 5.0},
    {153.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERARRIVE35, 5.0},
    {158.1, story_lines::N, TXT_CUTSCENEFORTUNETELLERARRIVE36, 3.0},
};

} // namespace

OverlayFortuneTellerArrival::OverlayFortuneTellerArrival() {
    using namespace story_scenery;
    const float w = float(halfWidth()), h = float(halfHeight());
    addStarfield(scene);
    addSun(scene, -2.0f * w, 0.75f * h, 1.0f, 2.0f, 0xFFFF8000u, 0xFF408040u);
    henSolo = new HenSolo();
    henSolo->setPositionNow(150.0f, -50.0f, 0.0f);
    scene->addChild(henSolo);
    auto* teller = new FortuneTeller();
    teller->updateVisuals();
    scene->addChild(teller);
    addShip(*this, -3.0f * w, 0.0f, 0.0f, 1.0f);
    jumpCamera(-2.0f * w, 0.0f);
}

OverlayFortuneTellerArrival::~OverlayFortuneTellerArrival() = default;

void OverlayFortuneTellerArrival::tickContents(double time, double dt) {
    using namespace story_scenery;
    const float w = float(halfWidth());
    SpaceshipModel* ship = speakerShip;
    if (cue(time, dt, 0.1)) {
        ship->moveTo(-150.0f, -100.0f, 0.0f, 3, 10.0);
        moveCamera(0.0f, 0.0f, 0.0f, 3, 10.0);
    }
    if (cue(time, dt, 4.1)) henSolo->moveTo(5.0f * w, 0.0f, 0.0f, 2, 8.0);
    if (cue(time, dt, 10.1)) easeTo(ship->thrust, 0.25f, 1.0f, 3);
    speak(kFortuneTellerArrivalLines, true, time, dt);
    if (cue(time, dt, 158.1)) easeTo(ship->heading, kAnglePi, 0.5f, 6);
    if (cue(time, dt, 160.1)) {
        easeTo(ship->thrust, 1.0f, 0.5f, 3);
        ship->moveTo(-2.0f * w, 0.0f, 0.0f, 2, 10.0);
    }
    if (cue(time, dt, 165.1)) closeWipeAndFadeMusic();
    if (cue(time, dt, 166.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
