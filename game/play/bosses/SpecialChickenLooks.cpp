// The special chickens' shared looks.
#include "bosses/SpecialChickenLooks.h"

#include <cmath>

#include "base/SharedRandom.h"
#include "controller/GameController.h"
#include "effects/FlickerSprite.h"
#include "enemies/Enemy.h"
#include "formations/DisplayEffects.h"
#include "fx/ExpandingRing.h"
#include "fx/GameResources.h"
#include "fx/particles/Feather.h"
#include "math/Angles.h"
#include "render/ArcQuad.h"
#include "render/Texture.h"

namespace special_chicken {

namespace {

// The local generator's next value in [0, 1), 16 bits as the effects take it.
float featherUnit() { return static_cast<float>(nextSharedRandom() >> 16) / 65536.0f; }

void addBehindEnemies(Renderable* effect) {
    GameController* gc = Enemy::controller();
    if (gc && gc->underEnemyLayer) gc->underEnemyLayer->addChild(effect);
    else delete effect;
}

} // namespace

float nextBobPhase(float phase, double dt) {
    return static_cast<float>(std::fmod(static_cast<double>(phase) + kBobRate * dt, 1.0));
}

float breath(float c, float pain) { return 1.0f + c / 32.0f + 0.05f * pain * std::sin(2.0f * kAngleTwoPi * pain); }

float armBend(float c) { return (0.5f + 0.5f * c) * kArmSwing - kArmRest; }

float tremble(float pain, double time) { return 0.25f * pain * static_cast<float>(std::cos(64.0 * time)); }

void makeArm(Renderable& arm, Skin* limbSkin) {
    auto* source = dynamic_cast<Quad*>(limbSkin);
    if (!source) return;
    auto* strip = new ArcQuad();
    strip->copyTexture(source);
    strip->fitToTexture();
    strip->segments = display_effects::detailLevel() > 0 ? 16 : 8;
    strip->setupStrip();
    strip->rebuild();
    strip->getAnchorPoint(4);
    arm.pSkin = strip;
    arm.bOwnsSkin = true;
    arm.updateVisuals();
}

void bendArm(Renderable& arm, float bend) {
    if (auto* strip = dynamic_cast<ArcQuad*>(arm.pSkin)) strip->setBend(bend);
    arm.updateVisuals();
}

void releaseOwnedSkin(Renderable& part) {
    if (part.bOwnsSkin) delete part.pSkin;
    part.pSkin = nullptr;
    part.bOwnsSkin = false;
}

void showSkin(Renderable& part, Skin* skin) {
    if (!skin || part.pSkin == skin) return;
    part.pSkin = skin;
    part.updateVisuals();
}

int32_t frameCount(Texture* frames) { return frames ? static_cast<int32_t>(frames->skins.size()) : 0; }

Skin* frame(Texture* frames, int32_t index) {
    const int32_t n = frameCount(frames);
    if (n == 0) return nullptr;
    if (index < 0) index = 0;
    if (index > n - 1) index = n - 1;
    return frames->skins[static_cast<size_t>(index)].get();
}

void shedFeathers(double now, double& lastBurst, const V3& hit, const V3& at) {
    if (!(now > lastBurst + kFeatherGap)) return;
    lastBurst = now;
    if (!display_effects::canShow()) return;
    const float a = std::atan2(hit.y - at.y, hit.x - at.x);
    const uint32_t kinds = display_effects::detailLevel() > 0 ? 3u : 2u;
    const uint32_t n = (nextSharedRandom() >> 16) % kinds;
    for (uint32_t i = 0; i < n; ++i) {
        const float u1 = featherUnit();
        const float u2 = featherUnit();
        display_effects::addEffect(new Feather(3, hit.x, hit.y, hit.z, a + kAnglePi + (kAnglePi * u2 - kAnglePi / 2),
                                               50.0f + 150.0f * u1));
    }
}

void deathFeathers(const V3& at, float size) {
    if (!display_effects::canShow() || display_effects::detailLevel() < 1) return;
    for (int32_t i = 0; i < 20; ++i) {
        const float u1 = featherUnit();
        const float u2 = featherUnit();
        display_effects::addEffect(new Feather(0, at.x, at.y, at.z, kAngleTwoPi * u2, (100.0f + 100.0f * u1) * size));
    }
}

void deathRing(const char16_t* skin, int32_t widthFactor, uint32_t colour, const V3& at, float size, double lag) {
    if (!display_effects::canShow()) return;
    auto* ring = new ExpandingRing(findGameResource<Skin>(skin), widthFactor, at.x, at.y, at.z, colour, 500.0f * size,
                                   lag, 0.5);
    ring->rotation.z = kAngleTwoPi * featherUnit();
    ring->updateVisuals();
    addBehindEnemies(ring);
}

void deathFlare(const V3& at, uint32_t colour, float intensity) {
    if (!display_effects::canShow()) return;
    auto* flare = new FlickerSprite();
    flare->pSkin = findGameResource<Skin>(u"flareBig:0");
    flare->position = at;
    flare->color = colour;
    flare->startIntensity = intensity;
    flare->rate = 4.0;
    flare->updateVisuals();
    display_effects::addEffect(flare);
}

void windUpRing(const V3& at, uint32_t colour, float size, double rate) {
    if (!display_effects::canShow()) return;
    auto* ring = new ExpandingRing(findGameResource<Skin>(u"ringD:0"), 3, at.x, at.y, at.z, colour, 500.0f * size,
                                   0.15, rate);
    ring->bReversed = true;
    ring->bEased = true;
    addBehindEnemies(ring);
}

} // namespace special_chicken
