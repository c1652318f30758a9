// The intro's galaxy scene.
#include "story/OverlayIntroGalaxy.h"

#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "fx/GameResources.h"
#include "fx/SpeechBubble.h"
#include "fx/WarningStrip.h"
#include "language/TextIds.h"
#include "story/StoryScenery.h"
#include "world/GameObject.h"

OverlayIntroGalaxy::OverlayIntroGalaxy() : StoryOverlay(WithGalaxy{}) {
    musicStream = findGameResource<SoundStream>(u"musicTheme");
    pop_ = findGameResource<Sound>(u"pop");
}

OverlayIntroGalaxy::~OverlayIntroGalaxy() = default;

void OverlayIntroGalaxy::showMarker(float x, float y, const WString& words, double seconds) {
    using namespace story_scenery;
    auto* bubble = new SpeechBubble(1, false);
    bubble->position = V3(x - float(halfWidth()), y - float(halfHeight()), 0.0f);
    bubble->updateVisuals();
    bubble->setText(0.0f, words, seconds);
    scene->addChild(bubble);
    if (pop_) playGlobalSound(pop_, 1.0f);
}

void OverlayIntroGalaxy::tickContents(double time, double dt) {
    using namespace story_scenery;
    if (cue(time, dt, 4.5)) showText(text(TXT_CUTSCENEINTRO1X1), 3.0);
    if (cue(time, dt, 8.5)) showText(text(TXT_CUTSCENEINTRO1X2), 3.0);
    if (cue(time, dt, 9.5)) showMarker(138.0f, 143.0f, text(TXT_CUTSCENEINTRO1X3), 2.5);
    if (cue(time, dt, 12.5)) showMarker(148.0f, 163.0f, text(TXT_CUTSCENEINTRO1X4), 2.5);
    if (cue(time, dt, 15.5)) showMarker(128.0f, 133.0f, text(TXT_CUTSCENEINTRO1X5), 2.5);
    if (cue(time, dt, 20.5)) {
        scene->addChild(new WarningStrip(153.0f - float(halfWidth()), 141.0f - float(halfHeight()), 0.0f, 40.0f,
                                         0xFF0080FFu, WString()));
        showMarker(138.0f, 143.0f, text(TXT_CUTSCENEINTRO1X6), 3.0);
    }
    if (cue(time, dt, 23.5)) closeWipe();
    if (cue(time, dt, 25.5)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
