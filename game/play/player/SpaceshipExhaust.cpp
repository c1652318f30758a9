// The engine flame of ships.
#include "player/SpaceshipExhaust.h"

#include <algorithm>
#include <cmath>

#include "controller/GameController.h"
#include "controller/GameScreens.h"
#include "controller/MyRootObject.h"
#include "effects/EffectRandom.h"
#include "fx/EffectDetail.h"
#include "fx/GameResources.h"
#include "fx/particles/AirBubble.h"
#include "fx/particles/ExhaustParticle.h"
#include "math/Angles.h"
#include "math/Easing.h"
#include "render/Skin.h"
#include "util/ColorBlend.h"
#include "wire/Packet.h"

namespace {

constexpr int32_t kUnderwaterScenery = 2;

uint32_t particleColour(uint32_t colour2) { return interpolateColor(colour2, 0xFFFFFFFFu, 0.25f); }

} // namespace

SpaceshipExhaust::SpaceshipExhaust() {
    bSkipVisibility = true;
    flame1.bSkipVisibility = true;
    flame2.bSkipVisibility = true;
    flame1.setSkin(findGameResource<Skin>(u"exhaustSpaceship:0"));
    flame2.setSkin(findGameResource<Skin>(u"exhaustSpaceship:1"));
    for (auto& p : particles_) {
        p = std::make_unique<ExhaustParticle>();
        p->phase = effectRandom();
        resetParticle(*p);
    }
    setColors(0xFFFFFFFFu, 0xFFFFFFFFu);
    setThrust(16.0f, 1.0f);
    resetParticles();
}

SpaceshipExhaust::~SpaceshipExhaust() = default;

bool SpaceshipExhaust::isUnderWater() {
    const MyRootObject* root = MyRootObject::running();
    if (!root || root->contextOverlay || !root->gameController) return false;
    const BackgroundScreen* background = root->gameController->background();
    return background && background->sceneryKind() == kUnderwaterScenery;
}

void SpaceshipExhaust::setThrust(float newLength, float newIntensity) {
    if (isUnderWater()) {
        newIntensity *= 0.125f;
        newLength *= 0.5f;
    }
    length = newLength;
    flickerIntensity = newIntensity;
    if (newIntensity > 1.0f) length = newLength * newIntensity;
    intensity = newIntensity;
    // Without the program's data the flame has no picture to measure: scale by the length.
    const float skinHeight = flame1.pSkin ? flame1.pSkin->height : 0.0f;
    flameScale = skinHeight > 0.0f ? length / skinHeight : length;
    particleTravel = newIntensity * 100.0f;
}

void SpaceshipExhaust::setColors(uint32_t c1, uint32_t c2) {
    colour1 = c1;
    colour2 = c2;
    flame1.color = c1;
    flame2.color = c2;
    for (auto& p : particles_) p->color = particleColour(c2);
}

void SpaceshipExhaust::resetParticles() {
    for (auto& p : particles_) {
        p->bHidden = true;
        p->phase = effectRandom();
    }
}

void SpaceshipExhaust::resetParticle(ExhaustParticle& p) {
    const float s = 2.0f * effectRandom() - 1.0f;
    p.phase -= std::floor(p.phase);
    p.rate = kParticleRate;
    p.setScaleXY(0.25f + 0.25f * std::cos(s * kAnglePi / 2.0f));
    const float theta = rotation.z + kAnglePi + ((s + 1.0f) / 2.0f * kAnglePi / 8.0f - kAnglePi / 16.0f);
    const float across = 0.25f * length * s;
    p.startPoint = V3(position.x + across * std::cos(theta + kAnglePi / 2.0f),
                      position.y + across * std::sin(theta + kAnglePi / 2.0f), position.z);
    p.endPoint = V3(p.startPoint.x + particleTravel * std::cos(theta),
                    p.startPoint.y + particleTravel * std::sin(theta), p.startPoint.z);
    p.startAlpha = uint8_t(255.0f - 223.0f * std::fabs(s));
    p.bHidden = false;
}

void SpaceshipExhaust::tick(double time, double dt) {
    const float k = std::min(0.125f * flickerIntensity, 0.25f);
    const float w = k * std::sin(64.0f * float(time));
    setScale(intensity * (1.0f + w), flameScale / (1.0f + 0.25f * w), 1.0f);
    updateVisuals();

    if (effectDetailLevel() >= 1) {
        for (auto& p : particles_) {
            p->phase += p->rate * float(dt);
            if (p->phase >= 1.0f) {
                resetParticle(*p);
                if (isUnderWater()) {
                    const float u1 = effectRandom();
                    const float u2 = effectRandom();
                    // The bubble reads its last argument as a rate: one over its lifetime.
                    bubbleLayer.addChild(new AirBubble(position.x, position.y, position.z, 2.0f * particleTravel,
                                                       rotation.z + kAnglePi, 1.0f + 3.0f * u2, 0xFFFFFFFFu,
                                                       1.0 / (0.5 + double(u1))));
                }
            }
            interpolateVector(p->position, p->startPoint, p->endPoint, p->phase, 1);
            p->updateVisuals();
            const uint32_t alpha = uint32_t(float(p->startAlpha) * (1.0f - p->phase));
            p->color = (p->color & 0x00FFFFFFu) | (alpha << 24);
        }
    }
    bubbleLayer.tick(time, dt);
    QovBase::tick(time, dt);
}

void SpaceshipExhaust::render() {
    if (bHidden) return;
    flame1.render();
    flame2.render();
    for (auto& p : particles_) p->render();
    bubbleLayer.render();
}

void SpaceshipExhaust::netSerializeState(Packet* packet) {
    QovBase::netSerializeState(packet);
    packet->doRawU32(colour1);
    packet->doRawU32(colour2);
}

void SpaceshipExhaust::updateVisuals() {
    Renderable::updateVisuals();
    flame1.xform = xform;
    flame2.xform = xform;
}
