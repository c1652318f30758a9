// Bar barriers with damage lights.
#include "hazards/BarrierLed.h"

#include <algorithm>

#include "effects/DebrisEmitter.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "util/ColorBlend.h"
#include "world/ClassIdsHazards.h"

QOV_RUNTIME_CLASS_ID(BarrierLed, EnemyDamageStage, class_ids::BarrierLed)
QOV_RPC_CLASS(BarrierLedRpcSetup, class_ids::BarrierLedRpcSetup)

namespace {
const WString kSpriteNames[5] = {u"barrier5:0", u"barrier5:1", u"barrier5:2", u"barrier5:3", u"barrier5:4"};
} // namespace

const BarrierLed::Kind BarrierLed::kKinds[5] = {
    {0, 500, 0.0f, 0.75f, 10000, 1.0f / 90.0f, {{0, 2, 12}, {-22, 0, 12}, {22, 0, 12}}},
    {1, 1000, -0.1f, 0.75f, 12000, 0.0125f, {{0, 2, 16}, {-22, 0, 12}, {22, 0, 12}}},
    {2, 2000, -0.2f, 0.75f, 15000, 1.0f / 70.0f, {{0, 2, 16}, {-22, 0, 12}, {22, 0, 12}}},
    {3, 1000, -0.1f, 1.0f, 10000, 1.0f / 60.0f, {{0, 0, 12}, {-22, 0, 12}, {22, 0, 12}}},
    {4, 2000, -0.2f, 1.0f, 12000, 0.02f, {{0, 0, 20}, {-22, 0, 16}, {22, 0, 16}}},
};

BarrierLed::BarrierLed(const Kind& kind) : kind_(&kind) {
    damageLeds = findGameResource<Texture>(u"barrier5damageLeds");
    classprop_numDamageStages = damageLeds && !damageLeds->skins.empty() ? static_cast<int32_t>(damageLeds->skins.size())
                                                                         : kDefaultLedStages;
    baseHealth = kind.baseHealth;
    hitPitchOffset = kind.hitPitchOffset;
    ledScale = kind.ledScale;
    points = kind.points;
    dropTable[0] = DropEntry{kind.powerUpChance, 1};
    resistedDamageTypes = 128;
    vulnerableDamageTypes = 16;
    haloAllowed = 1;
    barrierSprite = findGameResource<Quad>(kSpriteNames[kind.sprite]);
    if (pSkin) {
        pSkin = nullptr;
        updateVisuals();
    }
}

BarrierLed::~BarrierLed() = default;

void BarrierLed::setup(QovBase* target, float factor, float s, float b, float a) {
    BarrierLedRpcSetup::call(this, target, factor, s, b, a);
}

int32_t BarrierLed::circles(Circle (&out)[3]) const {
    std::copy(kind_->circles, kind_->circles + 3, out);
    return 3;
}

uint32_t BarrierLed::ledColor(int32_t stage, int32_t stages) {
    // One stage would divide 0 by 0: it shows the undamaged colour.
    const float t = stages > 1 ? static_cast<float>(stage) / static_cast<float>(stages - 1) : 0.0f;
    if (t < 0.5f) return interpolateColor(0xff00ff00u, 0xffffff00u, t / 0.5f);
    return interpolateColor(0xffffff00u, 0xffff0000u, (t - 0.5f) * 2.0f);
}

void BarrierLed::updateDamageLook() {
    showFrame(barrierSprite);
    if (damageLeds && !damageLeds->skins.empty()) {
        const auto i = static_cast<size_t>(
            std::clamp(damageStage, 0, static_cast<int32_t>(damageLeds->skins.size()) - 1));
        Skin* frame = damageLeds->skins[i].get();
        if (led.pSkin != frame) led.setSkin(frame);
    }
    led.color = ledColor(damageStage, classprop_numDamageStages);
}

void BarrierLed::placeParts(float a) {
    V3 at;
    const V3 origin = pSkin ? pSkin->origin : V3();
    local2world(&at, origin.x, origin.y, origin.z);
    led.position = at;
    led.rotation = V3(0.0f, 0.0f, a + (kAnglePi / 2) + angleOffset);
    led.scale = V3(scale.x * ledScale, scale.y * ledScale, scale.z * ledScale);
    led.updateVisuals();
}

void BarrierLed::render() {
    Enemy::render();
    if (led.pSkin) led.render();
}

void BarrierLed::explode(float s) {
    display_effects::addEffect(DebrisEmitter::spawnExplosion(8, position.x, position.y, position.z, 10.0f * s,
                                                             50.0f * s, 0.0f, kAngleTwoPi, 0.75f * s, 1.5f * s,
                                                             0xffff4000u, 1.5, 2.0));
}
