// The congratulations.
#include "story/OverlayWinCongratulations.h"

#include "audio/SoundStream.h"
#include "fx/GameResources.h"
#include "language/TextIds.h"
#include "math/Angles.h"
#include "player/SpaceshipModel.h"
#include "story/StoryScenery.h"

namespace {

constexpr StoryOverlay::Line kWinCongratulationsLines[] = {
    {3.1, story_lines::S, TXT_CUTSCENEWIN2X1, 3.0},   {6.1, story_lines::N, TXT_CUTSCENEWIN2X2, 3.0},
    {11.1, story_lines::N, TXT_CUTSCENEWIN2X3, 4.0},  {15.1, story_lines::N, TXT_CUTSCENEWIN2X4, 5.0},
    {20.1, story_lines::N, TXT_CUTSCENEWIN2X5, 5.0},  {25.1, story_lines::N, TXT_CUTSCENEWIN2X6, 5.0},
    {30.1, story_lines::S, TXT_CUTSCENEWIN2X7, 7.0},  {38.1, story_lines::N, TXT_CUTSCENEWIN2X8, 5.0},
    {44.1, story_lines::S, TXT_CUTSCENEWIN2X9, 7.0},  {54.1, story_lines::S, TXT_CUTSCENEWIN2X10, 5.0},
    {61.1, story_lines::N, TXT_CUTSCENEWIN2X11, 4.0},
};

} // namespace

OverlayWinCongratulations::OverlayWinCongratulations() {
    using namespace story_scenery;
    musicStream = findGameResource<SoundStream>(u"musicWin");
    const int32_t w = halfWidth(), h = halfHeight();
    addStarfield(scene);
    addSun(scene, -float(w), float(h), 1.5f, 2.0f);
    const float ex = float(w / 2 + 100), ey = float(h / 4);
    addPicture(scene, u"planets:3", ex, ey);
    addPicture(scene, u"fan:0", ex, ey);
    addShip(*this, 0.0f, -float(h / 4), kAnglePi, 0.25f);
    jumpCamera(float(w / 4), 0.0f);
}

OverlayWinCongratulations::~OverlayWinCongratulations() = default;

void OverlayWinCongratulations::tickContents(double time, double dt) {
    using namespace story_scenery;
    SpaceshipModel* ship = speakerShip;
    if (cue(time, dt, 11.1)) easeTo(ship->heading, 0.0f, 0.5f, 1);
    speak(kWinCongratulationsLines, true, time, dt);
    if (cue(time, dt, 54.1)) {
        easeTo(ship->thrust, 1.0f, 0.5f, 3);
        ship->moveTo(2.0f * float(halfWidth()), -float(halfHeight() / 4), 0.0f, 2, 10.0);
    }
    if (cue(time, dt, 65.1)) closeWipe();
    if (cue(time, dt, 66.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
