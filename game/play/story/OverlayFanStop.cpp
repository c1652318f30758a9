// The fan's stop.
#include "story/OverlayFanStop.h"

#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "fx/GameResources.h"
#include "language/TextIds.h"
#include "story/StoryScenery.h"
#include "story/TweenSprite.h"

namespace {

constexpr StoryOverlay::Line kFanStopLines[] = {
    {3.1, story_lines::S, TXT_CUTSCENEPLANETEARTHDONE3X1, 3.0},
    {6.1, story_lines::N, TXT_CUTSCENEPLANETEARTHDONE3X2, 4.0},
    {12.1, story_lines::S, TXT_CUTSCENEPLANETEARTHDONE3X3, 3.0},
    {18.1, story_lines::S, TXT_CUTSCENEPLANETEARTHDONE3X4, 3.0},
    {21.1, story_lines::S, TXT_CUTSCENEPLANETEARTHDONE3X5, 3.0},
    {24.1, story_lines::S, TXT_CUTSCENEPLANETEARTHDONE3X6, 3.0},
    {27.1, story_lines::N, TXT_CUTSCENEPLANETEARTHDONE3X7, 6.0},
    {38.1, story_lines::S, TXT_CUTSCENEPLANETEARTHDONE3X8, 3.0},
    {45.1, story_lines::N, TXT_CUTSCENEPLANETEARTHDONE3X9, 5.0},
    {50.1, story_lines::S, TXT_CUTSCENEPLANETEARTHDONE3X10, 5.0},
    {55.1, story_lines::N, TXT_CUTSCENEPLANETEARTHDONE3X11, 3.0},
    {61.1, story_lines::N, TXT_CUTSCENEPLANETEARTHDONE3X12, 3.0},
};

} // namespace

OverlayFanStop::OverlayFanStop() {
    using namespace story_scenery;
    musicStream = findGameResource<SoundStream>(u"musicWin");
    const int32_t w = halfWidth(), h = halfHeight();
    addStarfield(scene);
    addSun(scene, -float(w), float(h), 1.5f, 2.0f);
    fan.build(scene);
    addShip(*this, 0.0f, -float(h / 4), 0.0f, 0.25f);
    jumpCamera(float(w / 4), 0.0f);
    loopSound_ = findGameResource<Sound>(u"fanLoop");
    stopSound_ = findGameResource<Sound>(u"fanStop");
}

OverlayFanStop::~OverlayFanStop() = default;

void OverlayFanStop::onActivate(bool first) {
    StoryOverlay::onActivate(first);
    if (loopSound_) fan.fanSound.play(loopSound_, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0);
}

void OverlayFanStop::tickContents(double time, double dt) {
    using namespace story_scenery;
    fan.animate(time, dt);
    speak(kFanStopLines, true, time, dt);
    if (cue(time, dt, 18.1)) {
        const V3 at = fan.earth->targetPosition.value;
        fan.earth->moveTo(at.x + 100.0f, at.y, at.z, 6, 24.0);
    }
    if (cue(time, dt, 21.1)) fadeOutMusic();
    if (cue(time, dt, 28.1)) {
        fan.fanSound.stop(1.0);
        if (stopSound_) stopSound.play(stopSound_, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0);
        fan.glowValue.setTarget(0.0f, 0.0f);
    }
    if (cue(time, dt, 34.1)) fan.speed.setTarget(0.0f, 0.0f);
    if (cue(time, dt, 64.1)) closeWipeAndFadeMusic();
    if (cue(time, dt, 65.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
    fan.follow();
}
