// The journey scene.
#include "story/OverlayJourney.h"

#include <cmath>

#include "audio/SoundStream.h"
#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "fx/SunSprite.h"
#include "language/TextIds.h"
#include "math/Angles.h"
#include "render/Skin.h"
#include "render/Renderable.h"
#include "story/CutsceneShip.h"
#include "story/StoryScenery.h"
#include "story/TweenSprite.h"

using namespace story_scenery;

namespace {


// The script's lines in time order: the cue time, whether the ship says it (else the
// narrator), the text and its seconds.
struct Line {
    double at;
    bool ship;
    int32_t textId;
    double seconds;
};
constexpr Line kLines[] = {
    {2.1, false, TXT_CUTSCENEFORTUNETELLERJOURNEY1, 4.0},   {6.1, true, TXT_CUTSCENEFORTUNETELLERJOURNEY2, 3.0},
    {9.1, false, TXT_CUTSCENEFORTUNETELLERJOURNEY3, 4.0},   {13.1, false, TXT_CUTSCENEFORTUNETELLERJOURNEY4, 5.0},
    {18.1, false, TXT_CUTSCENEFORTUNETELLERJOURNEY5, 7.0},  {25.1, false, TXT_CUTSCENEFORTUNETELLERJOURNEY6, 5.0},
    {30.1, true, TXT_CUTSCENEFORTUNETELLERJOURNEY7, 4.0},   {34.1, false, TXT_CUTSCENEFORTUNETELLERJOURNEY8, 6.0},
    {40.1, false, TXT_CUTSCENEFORTUNETELLERJOURNEY9, 5.0},  {45.1, false, TXT_CUTSCENEFORTUNETELLERJOURNEY10, 4.0},
    {49.1, false, TXT_CUTSCENEFORTUNETELLERJOURNEY11, 7.0}, {57.1, true, TXT_CUTSCENEFORTUNETELLERJOURNEY12, 5.0},
    {63.1, true, TXT_CUTSCENEFORTUNETELLERJOURNEY13, 7.0},  {70.1, true, TXT_CUTSCENEFORTUNETELLERJOURNEY14, 4.0},
    {74.1, false, TXT_CUTSCENEFORTUNETELLERJOURNEY15, 5.0}, {79.1, false, TXT_CUTSCENEFORTUNETELLERJOURNEY16, 4.0},
    {83.1, true, TXT_CUTSCENEFORTUNETELLERJOURNEY17, 4.0},  {87.1, false, TXT_CUTSCENEFORTUNETELLERJOURNEY18, 4.0},
    {92.1, false, TXT_CUTSCENEFORTUNETELLERJOURNEY19, 4.0},
};

} // namespace

OverlayJourney::OverlayJourney() {
    musicStream = findGameResource<SoundStream>(u"musicTheme");
    const float w = float(halfWidth()), h = float(halfHeight());
    addStarfield(scene);
    SunSprite* sun = addSun(scene, -0.75f * w, 0.75f * h, 3.0f, 4.0f);
    shadowCorona = addShadowCorona(scene, sun->position.x, sun->position.y, 2.0f, 0x80000000u);

    Skin* skin = findGameResource<Skin>(u"henterpriseCutscene:1");
    const float evenWidth = 2.0f * w; // twice a whole half: even
    for (int32_t i = 0; i < kCloudSize; ++i) {
        const float u1 = effectRandom();
        const float u2 = effectRandom();
        const float u3 = effectRandom();
        const float u4 = effectRandom();
        const float u5 = effectRandom();
        auto* actor = new TweenSprite(skin);
        const float radius = u1 * u1 * evenWidth;
        const float a = u2 * kAnglePi / 2.0f - kAnglePi / 2.0f;
        actor->setPositionNow(-w + radius * std::cos(a), h + radius * std::sin(a), 0.0f);
        const float r = u3 * 2.0f * kAnglePi;
        actor->angle.setValue(r);
        easeTo(actor->spin, r + 90.0f * 0.1f * (u4 * kAnglePi - kAnglePi / 2.0f), 1.0f / 90.0f, 1);
        actor->setScale((1.0f - 0.5f * u1 * u1) * (0.5f + 0.5f * u5));
        scene->addChild(actor);
    }

    auto* ship = new CutsceneShip();
    ship->setPositionNow(0.75f * w, 0.0f, 0.0f);
    ship->setRotation(kAnglePi);
    ship->setThrust(0.25f);
    scene->addChild(ship);
    speakerShip = ship;
}

OverlayJourney::~OverlayJourney() = default;

void OverlayJourney::tickContents(double time, double dt) {
    for (const Line& line : kLines) {
        if (!cue(time, dt, line.at)) continue;
        if (line.ship)
            say(true, text(line.textId), line.seconds);
        else
            showText(text(line.textId), line.seconds);
    }
    if (cue(time, dt, 96.1)) {
        say(true, text(TXT_CUTSCENEFORTUNETELLERJOURNEY20), 4.0);
        easeTo(speakerShip->thrust, 1.0f, 1.0f, 3);
        speakerShip->moveTo(-float(halfWidth()), 0.0f, 0.0f, 2, 10.0);
    }
    if (cue(time, dt, 102.1)) closeWipe();
    if (cue(time, dt, 103.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
