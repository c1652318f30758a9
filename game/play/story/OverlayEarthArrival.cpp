// The arrival at Earth.
#include "story/OverlayEarthArrival.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundGroup.h"
#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "fx/SoundSource.h"
#include "fx/SunSprite.h"
#include "language/TextIds.h"
#include "math/Angles.h"
#include "math/Easing.h"
#include "player/SpaceshipModel.h"
#include "story/StoryScenery.h"
#include "story/VevezevPuppet.h"

namespace {

constexpr StoryOverlay::Line kEarthArrivalLines[] = {
    {9.1, story_lines::S, TXT_CUTSCENEPLANETEARTHARRIVE1, 3.0},
    {13.1, story_lines::N, TXT_CUTSCENEPLANETEARTHARRIVE2, 5.0},
    {18.1, story_lines::N, TXT_CUTSCENEPLANETEARTHARRIVE3, 4.0},
    {22.1, story_lines::N, TXT_CUTSCENEPLANETEARTHARRIVE4, 6.0},
    {29.1, story_lines::S, TXT_CUTSCENEPLANETEARTHARRIVE5, 6.0},
};

} // namespace

OverlayEarthArrival::OverlayEarthArrival() {
    using namespace story_scenery;
    const int32_t w = halfWidth(), h = halfHeight();
    addStarfield(scene);
    SunSprite* sun = addSun(scene, -float(w), float(h), 1.5f, 2.0f);
    const float sx = sun->position.x, sy = sun->position.y;
    addShadowCorona(scene, sx, sy, 2.0f, 0xC0000000u);
    addFeatherCloud(scene, u"henterpriseCutscene:3", kCloudSize, sx, sy, 2.0f * float(w), kAnglePi, kAnglePi);
    addPicture(scene, u"planets:3", float(w / 2), float(h / 4));
    chickenStream = new QovBase();
    scene->addChild(chickenStream);
    addShip(*this, -3.0f * float(w), 50.0f, 0.0f, 1.0f);
    jumpCamera(-2.0f * float(w), 0.0f);
    plucks_ = findGameResource<SoundGroup>(u"vevezevPlucks");
}

OverlayEarthArrival::~OverlayEarthArrival() = default;

float OverlayEarthArrival::streamVolume(double time) {
    return (float(time) - float(kStreamFrom)) / (float(kStreamTo) - float(kStreamFrom));
}

void OverlayEarthArrival::streamStep(double time, double dt) {
    using namespace story_scenery;
    const int32_t w = halfWidth(), h = halfHeight();
    const float volume = streamVolume(time);
    spawnTimer += dt;
    if (spawnTimer >= spawnInterval) {
        spawnTimer = 0.0;
        const float u1 = effectRandom();
        const float u2 = effectRandom();
        const float a = u1 * 2.0f * kAnglePi;
        const float r = u2 * 80.0f;
        const float px = float(w / 2) + r * std::cos(a);
        const float py = float(h / 4) + r * std::sin(a);
        for (int32_t i = 0; i < 2; ++i) {
            auto* puppet = new VevezevPuppet(px, py, 0.0f);
            const float u3 = effectRandom();
            puppet->rate = (0.25 * double(u3) + 0.75) / 15.0;
            const float u4 = effectRandom();
            puppet->rotation = V3(0.0f, 0.0f, u4 * kAnglePi / 4.0f - kAnglePi / 8.0f);
            puppet->updateVisuals();
            chickenStream->prependChild(puppet);
            Sound* pluck = plucks_ ? plucks_->pick() : nullptr;
            const float u5 = effectRandom();
            const float u6 = effectRandom();
            // A passing source: its channel fades out on its own once the source is gone.
            SoundSource source;
            if (pluck) source.play(pluck, u6 * float(w), 0.0f, 0.0f, 0.3f * u5 + 0.5f, volume, 0.0);
        }
    }
    const V3 ship = speakerShip->position;
    for (BasicLink* c = chickenStream->firstChild; c; c = c->next) {
        auto* puppet = static_cast<VevezevPuppet*>(c);
        puppet->progress = std::min(float(double(puppet->progress) + puppet->rate * dt), 1.0f);
        puppet->setScaleXY(puppet->progress * puppet->progress);
        interpolateVector(puppet->currentPosition, puppet->startPosition, ship, puppet->progress, 2);
    }
}

void OverlayEarthArrival::tickContents(double time, double dt) {
    using namespace story_scenery;
    arrivalCues(*this, time, dt, 0.0f, -float(halfHeight() / 4), float(halfWidth() / 4));
    speak(kEarthArrivalLines, true, time, dt);
    if (during(time, kStreamFrom, kStreamTo)) streamStep(time, dt);
    if (cue(time, dt, 36.1)) closeWipeAndFadeMusic();
    if (cue(time, dt, 38.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
