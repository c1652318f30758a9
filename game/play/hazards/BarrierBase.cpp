// Barriers: set-up, movement, links, hits, death and leaving.
#include "hazards/BarrierBase.h"

#include <cmath>

#include "audio/SoundGroup.h"
#include "controller/GameController.h"
#include "controller/Wave.h"
#include "effects/DebrisEmitter.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "render/ArcQuad.h"
#include "wire/Packet.h"

namespace {
constexpr int32_t kHitCap = 500;
constexpr float kHaloSize = 150.0f;
} // namespace

BarrierBase::BarrierBase() : link(this) {
    damageCap = kHitCap;
    countsTowardTotal = 0;
    haloSize = kHaloSize;
    hitSounds_ = findGameResource<SoundGroup>(u"impactIrons");
}

BarrierBase::~BarrierBase() { link.setTarget(nullptr); }

int32_t BarrierBase::fullHealthFor(int32_t base, int32_t planet, float factor) {
    return static_cast<int32_t>(static_cast<float>(base + planet * 100) * factor);
}

void BarrierBase::local_setup(QovBase* target, float factor, float s, float b, float a) {
    Enemy::createNavigator();
    link.setTarget(target);
    bLinked = link.getTarget() != nullptr;
    setScaleXY(s);
    bend = b;
    angleOffset = a;
    local_setHealth(fullHealthFor(baseHealth, currentPlanet(), factor), -1);
    Circle list[3];
    const int32_t n = circles(list);
    for (int32_t i = 0; i < n; ++i) addCircle(list[i].x, list[i].y, list[i].radius);
    updateDamageLook();
}

void BarrierBase::tick(double time, double dt) {
    float a = 0.0f;
    if (navigator) {
        navigator->tick(time, dt);
        position = navigator->getPosition();
        a = navigator->getTiltAngle();
    }
    rotation = V3(0.0f, 0.0f, a + (kAnglePi / 2) + angleOffset - bend * 0.5f);
    updateVisuals();
    {
        const RoleServerScope scope;
        if (!scope.isServer) placeParts(a);
    }
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted && bLinked && !link.getTarget()) {
            EnemyRpcLeave::call(this);
            bDeleted = true;
        }
    }
    Enemy::tick(time, dt);
}

void BarrierBase::netSerializeState(Packet* packet) {
    // The stage enemy's state carries the full health already.
    EnemyDamageStage::netSerializeState(packet);
    if (packet->hasError()) return;
    QovBase* target = link.getTarget();
    packet->doPointer2(target);
    packet->doBool(bLinked);
    packet->doHalf(bend);
    packet->doHalf(angleOffset);
    if (!packet->isWriting() && !packet->hasError()) link.setTarget(target);
}

void BarrierBase::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    EnemyDamageStage::onHit(attacker, x, y, z, killed);
    const RoleServerScope scope;
    if (scope.isServer || !hitSounds_) return;
    playSound(hitSounds_->pick(), x, y, z, hitPitchOffset, hitPitchOffset + 0.1f);
}

void BarrierBase::die(GameObject* killer) {
    Enemy::die(killer);
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    const float s = scale.x;
    if (display_effects::detailLevel() > 0)
        display_effects::addEffect(DebrisEmitter::DebrisEmitterSingle(
            5, position.x, position.y, position.z, 50.0f * s, 300.0f * s, 0.0f, kAngleTwoPi, 0xffffffffu, 0.25));
    explode(s);
    playSound(display_effects::findSound(u"explosionMedium"), position.x, position.y, position.z, 0.0f, 0.0f);
}

void BarrierBase::leave() {
    Enemy::leave();
    if (GameController* game = controller(); game && game->currentWave) game->currentWave->bBonusForfeited = true;
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    const float r = boundsRadius, s = scale.x;
    display_effects::addEffect(DebrisEmitter::spawnSmoke(5, position.x, position.y, position.z, 0.5f * r, 1.5f * r,
                                                         0.0f, kAngleTwoPi, 0.5f * s, s, 0xffffffffu, 2.0, 4.0));
    playGlobalSound(display_effects::findSound(u"vanish"), 1.0f);
}

void BarrierBase::showFrame(Quad* frame) {
    if (!frame) return;
    if (bend == 0.0f) {
        if (bOwnsSkin) {
            // A skin of our own was an arc: the plain frame replaces it.
            Skin* own = pSkin;
            pSkin = nullptr;
            bOwnsSkin = false;
            delete own;
        }
        setSkin(frame);
        return;
    }
    if (auto* arc = bOwnsSkin ? dynamic_cast<ArcQuad*>(pSkin) : nullptr) {
        arc->copyTexture(frame);
        arc->rebuild();
        return;
    }
    auto* arc = new ArcQuad();
    arc->copyTexture(frame);
    arc->segments = display_effects::detailLevel() > 0 ? 8 : 4;
    arc->setupStrip();
    arc->rebuild();
    arc->setBend(bend);
    arc->getAnchorPoint(5);
    pSkin = arc;
    bOwnsSkin = true;
    updateVisuals();
}
