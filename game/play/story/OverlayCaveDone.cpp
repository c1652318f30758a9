// Leaving the cave planet.
#include "story/OverlayCaveDone.h"

#include "audio/SoundStream.h"
#include "fx/GameResources.h"
#include "language/TextIds.h"
#include "math/Angles.h"
#include "player/SpaceshipModel.h"
#include "story/StoryScenery.h"

namespace {

constexpr StoryOverlay::Line kCaveDoneLines[] = {
    {1.1, story_lines::S, TXT_CUTSCENEPLANETCAVEDONE1, 3.0},  {4.1, story_lines::N, TXT_CUTSCENEPLANETCAVEDONE2, 3.0},
    {7.1, story_lines::S, TXT_CUTSCENEPLANETCAVEDONE3, 6.0},  {13.1, story_lines::S, TXT_CUTSCENEPLANETCAVEDONE4, 3.0},
    {17.1, story_lines::N, TXT_CUTSCENEPLANETCAVEDONE5, 9.0}, {29.1, story_lines::S, TXT_CUTSCENEPLANETCAVEDONE6, 3.0},
    {33.1, story_lines::N, TXT_CUTSCENEPLANETCAVEDONE7, 3.0}, {36.1, story_lines::S, TXT_CUTSCENEPLANETCAVEDONE8, 4.0},
    {40.1, story_lines::N, TXT_CUTSCENEPLANETCAVEDONE9, 3.0},
};

} // namespace

OverlayCaveDone::OverlayCaveDone() {
    using namespace story_scenery;
    musicStream = findGameResource<SoundStream>(u"musicTheme");
    const int32_t w = halfWidth(), h = halfHeight();
    addStarfield(scene);
    addSun(scene, -1.5f * float(w), float(h), 1.5f, 2.0f);
    addPicture(scene, u"planets:1", float(-w / 2), float(-h / 2));
    addShip(*this, 0.0f, float(h / 4), kAnglePi, 0.25f);
    jumpCamera(float(-w / 4), 0.0f);
}

OverlayCaveDone::~OverlayCaveDone() = default;

void OverlayCaveDone::tickContents(double time, double dt) {
    using namespace story_scenery;
    speak(kCaveDoneLines, false, time, dt);
    if (cue(time, dt, 42.1)) flyOff(*speakerShip, -3.0f * float(halfWidth()));
    if (cue(time, dt, 45.1)) closeWipeAndFadeMusic();
    if (cue(time, dt, 47.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
