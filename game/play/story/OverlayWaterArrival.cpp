// The arrival at the water planet.
#include "story/OverlayWaterArrival.h"

#include "language/TextIds.h"
#include "math/Angles.h"
#include "player/SpaceshipModel.h"
#include "story/StoryScenery.h"

namespace {

constexpr StoryOverlay::Line kWaterArrivalLines[] = {
    {9.1, story_lines::S, TXT_CUTSCENEPLANETWATERARRIVE1, 2.0},
    {11.1, story_lines::N, TXT_CUTSCENEPLANETWATERARRIVE2, 3.0},
    {14.1, story_lines::N, TXT_CUTSCENEPLANETWATERARRIVE3, 6.0},
    {22.1, story_lines::N, TXT_CUTSCENEPLANETWATERARRIVE4, 5.0},
    {27.1, story_lines::S, TXT_CUTSCENEPLANETWATERARRIVE5, 4.0},
    {31.1, story_lines::N, TXT_CUTSCENEPLANETWATERARRIVE6, 4.0},
    {35.1, story_lines::S, TXT_CUTSCENEPLANETWATERARRIVE7, 3.0},
    {38.1, story_lines::N, TXT_CUTSCENEPLANETWATERARRIVE8, 6.0},
    {46.1, story_lines::N, TXT_CUTSCENEPLANETWATERARRIVE9, 4.0},
    {52.1, story_lines::S, TXT_CUTSCENEPLANETWATERARRIVE10, 4.0},
    {56.1, story_lines::N, TXT_CUTSCENEPLANETWATERARRIVE11, 3.0},
};

} // namespace

OverlayWaterArrival::OverlayWaterArrival() {
    using namespace story_scenery;
    const int32_t w = halfWidth(), h = halfHeight();
    addStarfield(scene);
    addSun(scene, -2.0f * float(w), -float(h), 1.5f, 2.0f);
    addPicture(scene, u"planets:0", float(w / 2), float(h / 2));
    addShip(*this, -3.0f * float(w), 50.0f, 0.0f, 1.0f);
    jumpCamera(-2.0f * float(w), 0.0f);
}

OverlayWaterArrival::~OverlayWaterArrival() = default;

void OverlayWaterArrival::tickContents(double time, double dt) {
    using namespace story_scenery;
    const int32_t w = halfWidth(), h = halfHeight();
    arrivalCues(*this, time, dt, 0.0f, -float(h / 4), float(w / 4));
    speak(kWaterArrivalLines, true, time, dt);
    if (cue(time, dt, 58.1)) headForPlanet(*speakerShip, float(w / 2), kAnglePi / 8.0f);
    if (cue(time, dt, 61.1)) closeWipeAndFadeMusic();
    if (cue(time, dt, 63.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
