// The return to the fortune teller.
#include "story/OverlayFortuneTellerReturn.h"

#include "language/TextIds.h"
#include "math/Angles.h"
#include "player/SpaceshipModel.h"
#include "story/FortuneTeller.h"
#include "story/StoryScenery.h"

namespace {

constexpr StoryOverlay::Line kFortuneTellerReturnLines[] = {
    {14.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERRETURN1, 3.0},
    {18.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERRETURN2, 3.0},
    {21.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERRETURN3, 4.0},
    {26.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERRETURN4, 3.0},
    {30.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERRETURN5, 3.0},
    {35.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERRETURN6, 3.0},
    {40.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERRETURN7, 3.0},
    {43.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERRETURN8, 5.0},
    {49.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERRETURN9, 2.0},
    {54.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERRETURN10, 4.0},
    {59.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERRETURN11, 2.0},
    {66.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERRETURN12, 3.0},
    {70.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERRETURN13, 10.0},
    {82.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERRETURN14, 4.0},
    {89.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERRETURN15, 3.0},
    {93.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERRETURN16, 3.0},
    {99.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERRETURN17, 3.0},
    {104.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERRETURN18, 3.0},
    {108.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERRETURN19, 3.0},
    {112.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERRETURN20, 2.0},
    {115.1, story_lines::F, TXT_CUTSCENEFORTUNETELLERRETURN21, 5.0},
    {121.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERRETURN22, 3.0},
};

} // namespace

OverlayFortuneTellerReturn::OverlayFortuneTellerReturn() {
    using namespace story_scenery;
    const int32_t w = halfWidth(), h = halfHeight();
    addStarfield(scene);
    addSun(scene, -2.0f * float(w), 0.75f * float(h), 1.0f, 2.0f, 0xFFFF8000u, 0xFF408040u);
    SpaceshipModel* ship = addShip(*this, 3.0f * float(w), float(h / 2), kAnglePi, 1.0f);
    ship->setScale(0.5f);
    auto* teller = new FortuneTeller();
    teller->updateVisuals();
    scene->addChild(teller);
    jumpCamera(2.0f * float(w), 0.0f);
}

OverlayFortuneTellerReturn::~OverlayFortuneTellerReturn() = default;

void OverlayFortuneTellerReturn::tickContents(double time, double dt) {
    using namespace story_scenery;
    const int32_t w = halfWidth(), h = halfHeight();
    SpaceshipModel* ship = speakerShip;
    if (cue(time, dt, 0.1)) {
        ship->moveTo(-3.0f * float(w), float(h / 2), 0.0f, 1, 10.0);
        moveCamera(0.0f, 0.0f, 0.0f, 3, 10.0);
    }
    if (cue(time, dt, 8.1)) {
        // The ship comes round again from the left at full size, this move replacing the first.
        ship->setScale(1.0f);
        ship->setPositionNow(-3.0f * float(w), 0.0f, 0.0f);
        ship->moveTo(-150.0f, -100.0f, 0.0f, 3, 5.0);
        ship->setRotation(-kAnglePi / 4.0f);
        easeTo(ship->heading, 0.0f, 0.2f, 3);
    }
    if (cue(time, dt, 12.1)) easeTo(ship->thrust, 0.25f, 1.0f, 3);
    speak(kFortuneTellerReturnLines, true, time, dt);
    if (cue(time, dt, 123.1)) easeTo(ship->heading, kAnglePi, 0.5f, 6);
    if (cue(time, dt, 125.1)) {
        ship->moveTo(-2.0f * float(w), 0.0f, 0.0f, 2, 5.0);
        easeTo(ship->thrust, 1.0f, 0.25f, 3);
    }
    if (cue(time, dt, 129.1)) closeWipeAndFadeMusic();
    if (cue(time, dt, 130.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
