#include "scene/WorldMap.h"

#include "math/Angles.h"
#include "math/Geometry.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"

namespace {


} // namespace

WorldMap::WorldMap(float x, float y, float z, float scale, int32_t pinSkin) {
    bHasInvXform = true; // screens hit-test the map
    setSkin(ResourceManager::findInstalled<Skin>(true, u"worldmap:0"));
    this->scale.x = scale;
    this->scale.y = scale;
    setPosition(x, y, z);
    pushpin = new Renderable();
    auto* pins = ResourceManager::findInstalled<Texture>(true, u"pushpin");
    if (pinSkin >= 0 && size_t(pinSkin) < pins->skins.size()) pushpin->setSkin(pins->skins[size_t(pinSkin)].get());
    pushpin->setPosition(x, y, z);
    addChild(pushpin);
    updateVisuals();
}

void WorldMap::placePushpin(float dx, float dy, float dz) {
    float longitude = 0.0f, latitude = 0.0f;
    directionToAngles(dx, dy, dz, &longitude, &latitude);
    const float w = pSkin ? pSkin->width : 0.0f;
    const float h = pSkin ? pSkin->height : 0.0f;
    const float px = -w / 2.0f + w * (longitude + kAnglePi) / (2.0f * kAnglePi);
    const float py = -h / 2.0f + h * (latitude + kAnglePi / 2.0f) / kAnglePi;
    const float s = scale.x;
    pushpin->setPosition(position.x + px * s, position.y + py * s, position.z);
}
