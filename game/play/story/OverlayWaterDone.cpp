// Leaving the water planet.
#include "story/OverlayWaterDone.h"

#include "audio/SoundStream.h"
#include "fx/GameResources.h"
#include "language/TextIds.h"
#include "player/SpaceshipModel.h"
#include "story/StoryScenery.h"

namespace {

constexpr StoryOverlay::Line kWaterDoneLines[] = {
    {1.1, story_lines::S, TXT_CUTSCENEPLANETWATERDONE1, 2.0},
    {3.1, story_lines::N, TXT_CUTSCENEPLANETWATERDONE2, 4.0},
    {7.1, story_lines::S, TXT_CUTSCENEPLANETWATERDONE3, 3.0},
    {10.1, story_lines::N, TXT_CUTSCENEPLANETWATERDONE4, 4.0},
    {14.1, story_lines::N, TXT_CUTSCENEPLANETWATERDONE5, 3.0},
    {17.1, story_lines::S, TXT_CUTSCENEPLANETWATERDONE6, 4.0},
    {21.1, story_lines::N, TXT_CUTSCENEPLANETWATERDONE7, 4.0},
    {25.1, story_lines::S, TXT_CUTSCENEPLANETWATERDONE8, 4.0},
    {29.1, story_lines::N, TXT_CUTSCENEPLANETWATERDONE9, 3.0},
};

} // namespace

OverlayWaterDone::OverlayWaterDone() {
    using namespace story_scenery;
    musicStream = findGameResource<SoundStream>(u"musicTheme");
    const int32_t w = halfWidth(), h = halfHeight();
    addStarfield(scene);
    addSun(scene, -2.0f * float(w), -float(h), 1.5f, 2.0f);
    addPicture(scene, u"planets:0", float(w / 2), float(h / 2));
    addShip(*this, 0.0f, -float(h / 4), 0.0f, 0.25f);
    jumpCamera(float(w / 4), 0.0f);
}

OverlayWaterDone::~OverlayWaterDone() = default;

void OverlayWaterDone::tickContents(double time, double dt) {
    using namespace story_scenery;
    speak(kWaterDoneLines, true, time, dt);
    if (cue(time, dt, 31.1)) flyOff(*speakerShip, 3.0f * float(halfWidth()));
    if (cue(time, dt, 34.1)) closeWipeAndFadeMusic();
    if (cue(time, dt, 36.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
