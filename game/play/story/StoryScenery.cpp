// Shared pieces of the story scenes.
#include "story/StoryScenery.h"

#include <cmath>

#include "audio/QovAudio.h"
#include "audio/SoundStream.h"
#include "camera/CameraDisplay.h"
#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "fx/SunSprite.h"
#include "interpolation/InterpolatedValue.h"
#include "math/Angles.h"
#include "render/Quad.h"
#include "render/Skin.h"
#include "scene/Starfield.h"
#include "scene/WobbleSprite.h"
#include "services/GameServices.h"
#include "story/CutsceneShip.h"
#include "story/StoryOverlay.h"
#include "story/TweenSprite.h"
#include "wire/ResourceResolver.h"

namespace story_scenery {

int32_t halfWidth() { return CameraDisplay::current().screenWidth / 2; }
int32_t halfHeight() { return CameraDisplay::current().screenHeight / 2; }

void addStarfield(QovBase* scene) {
    // Runs without the program's resources (the game-core tests, the solo-run tool) have no
    // starfield: its sprites cannot be found there.
    if (ResourceResolver::installed()) scene->addChild(new Starfield(false));
}

SunSprite* addSun(QovBase* scene, float x, float y, float s, float k, uint32_t colour, uint32_t coronaColour) {
    auto* sun = new SunSprite(x, y, 0.0f, s, colour, findGameResource<Quad>(u"godcorona2:0"), k, coronaColour);
    scene->addChild(sun);
    return sun;
}

Renderable* addPicture(QovBase* scene, const char16_t* skin, float x, float y) {
    auto* picture = new Renderable();
    picture->setSkin(findGameResource<Skin>(skin));
    picture->position = V3(x, y, 0.0f);
    picture->updateVisuals();
    scene->addChild(picture);
    return picture;
}

void addFeatherCloud(QovBase* into, const char16_t* skinName, int32_t count, float cx, float cy, float radius,
                     float angleFrom, float angleSpan) {
    Skin* skin = findGameResource<Skin>(skinName);
    for (int32_t i = 0; i < count; ++i) {
        const float u1 = effectRandom();
        const float u2 = effectRandom();
        const float u3 = effectRandom();
        const float u4 = effectRandom();
        const float u5 = effectRandom();
        auto* actor = new TweenSprite(skin);
        const float r = u1 * u1 * radius;
        const float a = u2 * angleSpan + angleFrom;
        actor->setPositionNow(cx + r * std::cos(a), cy + r * std::sin(a), 0.0f);
        const float turn = u3 * 2.0f * kAnglePi;
        actor->angle.setValue(turn);
        easeTo(actor->spin, turn + 90.0f * 0.1f * (u4 * kAnglePi - kAnglePi / 2.0f), 1.0f / 90.0f, 1);
        actor->setScale((1.0f - 0.5f * u1 * u1) * (0.5f + 0.5f * u5));
        into->addChild(actor);
    }
}

Renderable* addShadowCorona(QovBase* scene, float x, float y, float scale, uint32_t colour) {
    Quad* skin = findGameResource<Quad>(u"godcorona2:0");
    Renderable* corona = skin ? new WobbleSprite(skin, 0.1f, 1.0) : new Renderable();
    corona->bSkipVisibility = true;
    corona->position = V3(x, y, 0.0f);
    corona->updateVisuals();
    corona->setScaleXY(scale);
    corona->color = colour;
    corona->updateVisuals();
    scene->addChild(corona);
    return corona;
}

Renderable* addEarth(QovBase* scene, float c) {
    auto* earth = new Renderable();
    earth->bSkipVisibility = true;
    earth->setSkin(findGameResource<Skin>(u"earth:0"));
    const float h = float(halfHeight());
    earth->position = V3(0.0f, -h * (c + 100.0f) / c - 4.0f, -100.0f);
    earth->updateVisuals();
    scene->addChild(earth);
    return earth;
}

SpaceshipModel* addShip(StoryOverlay& overlay, float x, float y, float rotation, float thrust) {
    auto* ship = new CutsceneShip();
    ship->setPositionNow(x, y, 0.0f);
    ship->setRotation(rotation);
    ship->setThrust(thrust);
    overlay.scene->addChild(ship);
    overlay.speakerShip = ship;
    return ship;
}

void arrivalCues(StoryOverlay& overlay, double time, double dt, float x, float y, float cameraX) {
    SpaceshipModel* ship = overlay.speakerShip;
    if (StoryOverlay::cue(time, dt, 0.1)) {
        ship->moveTo(x, y, 0.0f, 3, 10.0);
        overlay.moveCamera(cameraX, 0.0f, 0.0f, 3, 10.0);
    }
    if (StoryOverlay::cue(time, dt, 9.1)) easeTo(ship->thrust, 0.25f, 1.0f, 3);
}

void headForPlanet(SpaceshipModel& ship, float x, float heading) {
    flyOff(ship, x);
    easeTo(ship.heading, heading, 0.25f, 2);
    easeTo(ship.modelScale, 0.5f, 0.25f, 2);
}

void flyOff(SpaceshipModel& ship, float x) {
    easeTo(ship.thrust, 1.0f, 1.0f, 3);
    ship.moveTo(x, 0.0f, 0.0f, 2, 4.0);
}

void easeTo(InterpolatedValue& value, float target, float rate, int32_t type) {
    value.type = type;
    value.rate = rate;
    value.setTarget(target, 0.0f);
}

WString text(int32_t id) { return GameServices::text(id); }

void fadeOutMusic() {
    QovAudio* audio = QovAudio::installed();
    if (audio && audio->pCurrentMusic) {
        audio->pCurrentMusic->setVolume(0.0f, 1.0);
        audio->pCurrentMusic = nullptr;
    }
}

} // namespace story_scenery
