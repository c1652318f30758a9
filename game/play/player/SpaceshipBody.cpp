// The spaceship's drawn body and its exhaust.
#include "player/SpaceshipBody.h"

#include <algorithm>
#include <cmath>

#include "fx/GameResources.h"
#include "player/Spaceship.h"
#include "render/Skin.h"

SpaceshipBody::SpaceshipBody() {
    exhaust = new SpaceshipExhaust();
    Spaceship::loadClassicTextures(this, 0);
}

SpaceshipBody::~SpaceshipBody() { delete exhaust; }

void SpaceshipBody::tick(double time, double dt) {
    // The frame's bank goes into the drawn transform only: the scale the owner set stays.
    const V3 own = scale;
    scale.y *= bankScale(frame);
    updateVisuals();
    scale = own;
    if (exhaust) {
        local2world(&exhaust->position, -14.0f, 0.0f, 0.0f);
        exhaust->rotation = V3(0.0f, 0.0f, rotation.z);
        exhaust->tick(time, dt);
    }
    QovBase::tick(time, dt);
}

void SpaceshipBody::render() {
    if (bHidden) return;
    if (exhaust) exhaust->render();
    // Body and cockpit on the plain textures, the paint jobs over them, the shine last.
    Skin* const layers[kLayerCount] = {classicSkins[0],  classicSkins[1],  paintjobSkins[0], paintjobSkins[1],
                                       paintjobSkins[2], classicSkins[2], classicSkins[2]};
    Skin* const own = pSkin;
    const uint32_t ownColour = color;
    for (int32_t i = 0; i < kLayerCount; ++i) {
        if (!layers[i]) continue;
        pSkin = layers[i];
        color = layerColours[i];
        Renderable::render();
    }
    pSkin = own;
    color = ownColour;
    QovBase::render();
}

float SpaceshipBody::bankScale(int32_t frame) {
    const int32_t step = std::clamp(frame, 0, kFrameCount - 1) - kTiltSteps;
    return std::cos(kMaxBank * float(step) / float(kTiltSteps));
}

void SpaceshipBody::setTilt(float t, int32_t mode) {
    tilt = std::clamp(t, -1.0f, 1.0f);
    frame = mode == 2 ? kTiltSteps : int32_t(std::lround((tilt + 1.0f) * float(kTiltSteps)));
}

void SpaceshipBody::setPaintColours(uint32_t body, uint32_t cockpit, uint32_t fuselage, uint32_t pods, uint32_t wing,
                                    uint32_t shine1, uint32_t shine2, uint32_t exhaust1, uint32_t exhaust2) {
    const uint32_t colours[kLayerCount] = {body, cockpit, fuselage, pods, wing, shine1, shine2};
    std::copy(colours, colours + kLayerCount, layerColours);
    if (exhaust) exhaust->setColors(exhaust1, exhaust2);
}
