// The fan's start.
#include "story/OverlayFanStart.h"

#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "fx/GameResources.h"
#include "fx/SunSprite.h"
#include "language/TextIds.h"
#include "math/Angles.h"
#include "story/StoryScenery.h"

namespace {

constexpr StoryOverlay::Line kFanStartLines[] = {
    {3.1, story_lines::S, TXT_CUTSCENEPLANETEARTHDONE1X1, 4.0},
    {7.1, story_lines::N, TXT_CUTSCENEPLANETEARTHDONE1X2, 4.0},
    {14.1, story_lines::S, TXT_CUTSCENEPLANETEARTHDONE1X3, 3.0},
    {17.1, story_lines::N, TXT_CUTSCENEPLANETEARTHDONE1X4, 2.0},
};

} // namespace

OverlayFanStart::OverlayFanStart() {
    using namespace story_scenery;
    musicStream = findGameResource<SoundStream>(u"musicTheme");
    const int32_t w = halfWidth(), h = halfHeight();
    addStarfield(scene);
    SunSprite* sun = addSun(scene, -float(w), float(h), 1.5f, 2.0f);
    const float sx = sun->position.x, sy = sun->position.y;
    addShadowCorona(scene, sx, sy, 2.0f, 0xC0000000u);
    addFeatherCloud(scene, u"henterpriseCutscene:3", 100, sx, sy, 2.0f * float(w), kAnglePi, kAnglePi);
    fan.build(scene);
    addShip(*this, 0.0f, -float(h / 4), 0.0f, 0.25f);
    jumpCamera(float(w / 4), 0.0f);
    startSound_ = findGameResource<Sound>(u"fanStart");
}

OverlayFanStart::~OverlayFanStart() = default;

void OverlayFanStart::tickContents(double time, double dt) {
    using namespace story_scenery;
    fan.animate(time, dt);
    speak(kFanStartLines, true, time, dt);
    if (cue(time, dt, 19.1)) fadeOutMusic();
    if (cue(time, dt, 20.1) && startSound_) fan.fanSound.play(startSound_, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0);
    if (cue(time, dt, 22.1)) fan.speed.setTarget(1.0f, 0.0f);
    if (cue(time, dt, 30.1)) fan.glowValue.setTarget(1.0f, 0.0f);
    if (cue(time, dt, 40.1)) closeWipeAndFadeMusic();
    if (cue(time, dt, 41.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
    fan.follow();
}
