// Shared pieces of the story scenes.
#include "story/StoryScenery.h"

#include "audio/QovAudio.h"
#include "audio/SoundStream.h"
#include "camera/CameraDisplay.h"
#include "fx/GameResources.h"
#include "fx/SunSprite.h"
#include "interpolation/InterpolatedValue.h"
#include "render/Quad.h"
#include "render/Skin.h"
#include "scene/Starfield.h"
#include "scene/WobbleSprite.h"
#include "services/GameServices.h"
#include "wire/ResourceResolver.h"

namespace story_scenery {

int32_t halfWidth() { return CameraDisplay::current().screenWidth / 2; }
int32_t halfHeight() { return CameraDisplay::current().screenHeight / 2; }

void addStarfield(QovBase* scene) {
    // Runs without the program's resources (the game-core tests, the solo-run tool) have no
    // starfield: its sprites cannot be found there.
    if (ResourceResolver::installed()) scene->addChild(new Starfield(false));
}

SunSprite* addSun(QovBase* scene, float x, float y, float s, float k) {
    auto* sun = new SunSprite(x, y, 0.0f, s, 0xFFFFFFFFu, findGameResource<Quad>(u"godcorona2:0"), k, 0x80FF8000u);
    scene->addChild(sun);
    return sun;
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
