// The journey scene.
#include "story/OverlayJourney.h"

#include "audio/SoundStream.h"
#include "fx/GameResources.h"
#include "fx/SunSprite.h"
#include "language/TextIds.h"
#include "math/Angles.h"
#include "render/Renderable.h"
#include "story/CutsceneShip.h"
#include "story/StoryScenery.h"
#include "story/TweenSprite.h"

namespace {

// The script's lines in time order.
constexpr StoryOverlay::Line kJourneyLines[] = {
    {2.1, story_lines::N, TXT_CUTSCENEFORTUNETELLERJOURNEY1, 4.0},
    {6.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERJOURNEY2, 3.0},
    {9.1, story_lines::N, TXT_CUTSCENEFORTUNETELLERJOURNEY3, 4.0},
    {13.1, story_lines::N, TXT_CUTSCENEFORTUNETELLERJOURNEY4, 5.0},
    {18.1, story_lines::N, TXT_CUTSCENEFORTUNETELLERJOURNEY5, 7.0},
    {25.1, story_lines::N, TXT_CUTSCENEFORTUNETELLERJOURNEY6, 5.0},
    {30.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERJOURNEY7, 4.0},
    {34.1, story_lines::N, TXT_CUTSCENEFORTUNETELLERJOURNEY8, 6.0},
    {40.1, story_lines::N, TXT_CUTSCENEFORTUNETELLERJOURNEY9, 5.0},
    {45.1, story_lines::N, TXT_CUTSCENEFORTUNETELLERJOURNEY10, 4.0},
    {49.1, story_lines::N, TXT_CUTSCENEFORTUNETELLERJOURNEY11, 7.0},
    {57.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERJOURNEY12, 5.0},
    {63.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERJOURNEY13, 7.0},
    {70.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERJOURNEY14, 4.0},
    {74.1, story_lines::N, TXT_CUTSCENEFORTUNETELLERJOURNEY15, 5.0},
    {79.1, story_lines::N, TXT_CUTSCENEFORTUNETELLERJOURNEY16, 4.0},
    {83.1, story_lines::S, TXT_CUTSCENEFORTUNETELLERJOURNEY17, 4.0},
    {87.1, story_lines::N, TXT_CUTSCENEFORTUNETELLERJOURNEY18, 4.0},
    {92.1, story_lines::N, TXT_CUTSCENEFORTUNETELLERJOURNEY19, 4.0},
};

} // namespace

OverlayJourney::OverlayJourney() {
    using namespace story_scenery;
    musicStream = findGameResource<SoundStream>(u"musicTheme");
    const float w = float(halfWidth()), h = float(halfHeight());
    addStarfield(scene);
    SunSprite* sun = addSun(scene, -0.75f * w, 0.75f * h, 3.0f, 4.0f);
    shadowCorona = addShadowCorona(scene, sun->position.x, sun->position.y, 2.0f, 0x80000000u);

    addFeatherCloud(scene, u"henterpriseCutscene:1", kCloudSize, -w, h, 2.0f * w, -kAnglePi / 2.0f, kAnglePi / 2.0f);

    auto* ship = new CutsceneShip();
    ship->setPositionNow(0.75f * w, 0.0f, 0.0f);
    ship->setRotation(kAnglePi);
    ship->setThrust(0.25f);
    scene->addChild(ship);
    speakerShip = ship;
}

OverlayJourney::~OverlayJourney() = default;

void OverlayJourney::tickContents(double time, double dt) {
    using namespace story_scenery;
    speak(kJourneyLines, true, time, dt);
    if (cue(time, dt, 96.1)) {
        say(true, text(TXT_CUTSCENEFORTUNETELLERJOURNEY20), 4.0);
        easeTo(speakerShip->thrust, 1.0f, 1.0f, 3);
        speakerShip->moveTo(-float(halfWidth()), 0.0f, 0.0f, 2, 10.0);
    }
    if (cue(time, dt, 102.1)) closeWipe();
    if (cue(time, dt, 103.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
