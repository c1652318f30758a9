// The arrival at the storm planet.
#include "story/OverlayStormArrival.h"

#include "language/TextIds.h"
#include "math/Angles.h"
#include "player/SpaceshipModel.h"
#include "story/StoryScenery.h"

namespace {

constexpr StoryOverlay::Line kStormArrivalLines[] = {
    {9.1, story_lines::S, TXT_CUTSCENEPLANETSTORMARRIVE1, 4.0},
    {13.1, story_lines::N, TXT_CUTSCENEPLANETSTORMARRIVE2, 4.0},
    {17.1, story_lines::N, TXT_CUTSCENEPLANETSTORMARRIVE3, 5.0},
    {21.1, story_lines::N, TXT_CUTSCENEPLANETSTORMARRIVE4, 7.0},
    {29.1, story_lines::S, TXT_CUTSCENEPLANETSTORMARRIVE5, 3.0},
    {32.1, story_lines::N, TXT_CUTSCENEPLANETSTORMARRIVE6, 7.0},
    {39.1, story_lines::N, TXT_CUTSCENEPLANETSTORMARRIVE7, 5.0},
    {45.1, story_lines::S, TXT_CUTSCENEPLANETSTORMARRIVE8, 4.0},
    {49.1, story_lines::N, TXT_CUTSCENEPLANETSTORMARRIVE9, 3.0},
};

} // namespace

OverlayStormArrival::OverlayStormArrival() {
    using namespace story_scenery;
    const int32_t w = halfWidth(), h = halfHeight();
    addStarfield(scene);
    addPicture(scene, u"planets:2", float(-w / 2), float(h / 4));
    addShip(*this, 3.0f * float(w), 50.0f, kAnglePi, 1.0f);
    jumpCamera(2.0f * float(w), 0.0f);
}

OverlayStormArrival::~OverlayStormArrival() = default;

void OverlayStormArrival::tickContents(double time, double dt) {
    using namespace story_scenery;
    const int32_t w = halfWidth(), h = halfHeight();
    arrivalCues(*this, time, dt, 0.0f, -float(h / 4), float(-w / 4));
    speak(kStormArrivalLines, false, time, dt);
    if (cue(time, dt, 49.1)) headForPlanet(*speakerShip, float(-w / 2), 2.7488937f); // 7 pi / 8
    if (cue(time, dt, 52.1)) closeWipeAndFadeMusic();
    if (cue(time, dt, 54.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
