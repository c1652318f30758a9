// The arrival at the cave planet.
#include "story/OverlayCaveArrival.h"

#include "language/TextIds.h"
#include "math/Angles.h"
#include "player/SpaceshipModel.h"
#include "story/StoryScenery.h"

namespace {

constexpr StoryOverlay::Line kCaveArrivalLines[] = {
    {9.1, story_lines::S, TXT_CUTSCENEPLANETCAVEARRIVE1, 3.0},
    {12.1, story_lines::N, TXT_CUTSCENEPLANETCAVEARRIVE2, 8.0},
    {20.1, story_lines::N, TXT_CUTSCENEPLANETCAVEARRIVE3, 8.0},
    {28.1, story_lines::N, TXT_CUTSCENEPLANETCAVEARRIVE4, 5.0},
    {36.1, story_lines::N, TXT_CUTSCENEPLANETCAVEARRIVE5, 3.0},
    {39.1, story_lines::N, TXT_CUTSCENEPLANETCAVEARRIVE6, 5.0},
    {45.1, story_lines::S, TXT_CUTSCENEPLANETCAVEARRIVE7, 5.0},
    {51.1, story_lines::N, TXT_CUTSCENEPLANETCAVEARRIVE8, 3.0},
    {54.1, story_lines::N, TXT_CUTSCENEPLANETCAVEARRIVE9, 3.0},
};

} // namespace

OverlayCaveArrival::OverlayCaveArrival() {
    using namespace story_scenery;
    const int32_t w = halfWidth(), h = halfHeight();
    addStarfield(scene);
    addSun(scene, -1.5f * float(w), float(h), 1.5f, 2.0f);
    addPicture(scene, u"planets:1", float(-w / 2), float(-h / 2));
    addShip(*this, 3.0f * float(w), -50.0f, kAnglePi, 1.0f);
    jumpCamera(2.0f * float(w), 0.0f);
}

OverlayCaveArrival::~OverlayCaveArrival() = default;

void OverlayCaveArrival::tickContents(double time, double dt) {
    using namespace story_scenery;
    const int32_t w = halfWidth(), h = halfHeight();
    arrivalCues(*this, time, dt, 0.0f, float(h / 4), float(-w / 4));
    speak(kCaveArrivalLines, false, time, dt);
    if (cue(time, dt, 54.1)) headForPlanet(*speakerShip, float(-w / 2), 9.0f * kAnglePi / 8.0f);
    if (cue(time, dt, 57.1)) closeWipeAndFadeMusic();
    if (cue(time, dt, 59.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
