// Leaving the storm planet.
#include "story/OverlayStormDone.h"

#include "audio/SoundStream.h"
#include "fx/GameResources.h"
#include "language/TextIds.h"
#include "math/Angles.h"
#include "player/SpaceshipModel.h"
#include "story/StoryScenery.h"

namespace {

constexpr StoryOverlay::Line kStormDoneLines[] = {
    {1.1, story_lines::S, TXT_CUTSCENEPLANETSTORMDONE1, 3.0},
    {5.1, story_lines::N, TXT_CUTSCENEPLANETSTORMDONE2, 3.0},
    {9.1, story_lines::S, TXT_CUTSCENEPLANETSTORMDONE3, 5.0},
    {15.1, story_lines::N, TXT_CUTSCENEPLANETSTORMDONE4, 3.0},
    {17.1, story_lines::N, TXT_CUTSCENEPLANETSTORMDONE5, 3.0},
    {21.1, story_lines::N, TXT_CUTSCENEPLANETSTORMDONE6, 5.0},
    {26.1, story_lines::N, TXT_CUTSCENEPLANETSTORMDONE7, 5.0},
    {31.1, story_lines::S, TXT_CUTSCENEPLANETSTORMDONE8, 4.0},
};

} // namespace

OverlayStormDone::OverlayStormDone() {
    using namespace story_scenery;
    musicStream = findGameResource<SoundStream>(u"musicTheme");
    const int32_t w = halfWidth(), h = halfHeight();
    addStarfield(scene);
    addPicture(scene, u"planets:2", float(-w / 2), float(h / 4));
    addShip(*this, 0.0f, -float(h / 4), kAnglePi, 0.25f);
    jumpCamera(float(-w / 4), 0.0f);
}

OverlayStormDone::~OverlayStormDone() = default;

void OverlayStormDone::tickContents(double time, double dt) {
    using namespace story_scenery;
    speak(kStormDoneLines, false, time, dt);
    if (cue(time, dt, 33.1)) flyOff(*speakerShip, -3.0f * float(halfWidth()));
    if (cue(time, dt, 36.1)) closeWipeAndFadeMusic();
    if (cue(time, dt, 38.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
