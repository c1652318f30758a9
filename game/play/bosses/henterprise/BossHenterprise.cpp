// The Henterprise's hulls, circle, hum, hit and stage effects, death, and the movement steps
// its forms share.
#include "bosses/henterprise/BossHenterprise.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/SoundChannel.h"
#include "audio/SoundStream.h"
#include "base/Fatal.h"
#include "base/SharedRandom.h"
#include "bosses/henterprise/BossHenterpriseDying.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "effects/DebrisEmitter.h"
#include "effects/SparkBurst.h"
#include "enemies/nav/NavBezierAuto.h"
#include "enemies/nav/NavBezierFromCurrent.h"
#include "enemies/nav/NavFixedTarget.h"
#include "enemies/nav/NavGotoPoint.h"
#include "enemies/nav/NavInterpolatedTarget.h"
#include "enemies/nav/NavRemove.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "fx/particles/BurstEmitter.h"
#include "fx/particles/DebrisEmitterByKind.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "render/Texture.h"
#include "wire/Packet.h"
#include "world/ClassIdsBosses.h"
#include "world/CollisionCircle.h"

QOV_RUNTIME_CLASS_ID(BossHenterpriseBack, Renderable, class_ids::BossHenterpriseBack)
QOV_RUNTIME_CLASS_ID(BossHenterprise, EnemyGroupDamageStage, class_ids::BossHenterprise)

namespace {

Skin* firstSkin(Texture* texture) {
    return texture && !texture->skins.empty() ? texture->skins.front().get() : nullptr;
}

NetRole* role() { return NetRole::running(); }

} // namespace

BossHenterpriseBack::BossHenterpriseBack() {
    pTexture = findGameResource<Texture>(u"bossHenterpriseBack");
    if (Skin* skin = firstSkin(pTexture)) pSkin = skin;
    scale = V3(2.0f, 2.0f, 1.0f);
    position = V3(0.0f, -4096.0f, 0.0f);
    updateVisuals();
}

BossHenterprise::BossHenterprise(const HenterpriseForm* form) : form_(form) {
    deleteWhenEmpty = 0;
    bRenderChildrenFirst = true;
    countsTowardTotal = 1;
    bPrimary = true;
    classprop_numDamageStages = form ? form->stages : 1;
    if (form) points = form->points;
    resistedDamageTypes = 8;
    pFrontTexture = findGameResource<Texture>(u"bossHenterpriseFront");
    if (Skin* skin = firstSkin(pFrontTexture)) pSkin = skin;
    updateVisuals();
}

BossHenterprise::~BossHenterprise() {
    if (QovBase* back = backHull.getTarget()) {
        const RoleClientScope scope;
        if (!scope.isClient) back->bDeleted = true;
    }
    backHull.setTarget(nullptr);
    engineSound.stop(0.25);
}

float BossHenterprise::visibleWidth() const {
    float a[4] = {};
    if (GameController* gc = controller()) gc->getVisibleArea(a);
    return a[2] - a[0];
}

float BossHenterprise::visibleHeight() const {
    float a[4] = {};
    if (GameController* gc = controller()) gc->getVisibleArea(a);
    return a[1] - a[3];
}

bool BossHenterprise::navigatorIdle() const { return !navigator || navigator->isQueueEmpty(); }

void BossHenterprise::createNavigator() {
    Enemy::createNavigator();
    GameController* gc = controller();
    if (gc && gc->underEnemyLayer) backHull.setTarget(registerAndAdd(gc->underEnemyLayer, new BossHenterpriseBack()));
    setScaleXY(gc ? gc->viewScale : 1.0f);
    if (navigator) navigator->setTiltMode(0);
    addCircle(0.0f, kCircleOffset, kCircleRadius);
    if (!form_) return;
    updateFaceSignsHook();
    fullHealth = form_->health;
    setHealth(fullHealth, -1);
    placeBeyondEdge();
    setState(1, 0.0);
}

void BossHenterprise::tick(double time, double dt) {
    tickHull(time, dt);
    if (form_) tickScript(time);
}

void BossHenterprise::tickHull(double time, double dt) {
    EnemyGroupDamageStage::tick(time, dt);
    if (auto* back = dynamic_cast<Renderable*>(backHull.getTarget())) {
        back->position = position;
        back->updateVisuals();
        back->rotation.z = rotation.z;
        back->updateVisuals();
    }
    const RoleServerScope scope;
    if (scope.isServer) return;
    const bool moving = !navigatorIdle();
    if (!bEngineFullSpeed && moving) {
        if (SoundChannel* channel = engineSound.channel()) channel->setSpeed(1.0f, 1.0);
        bEngineFullSpeed = 1;
    } else if (bEngineFullSpeed && !moving) {
        if (SoundChannel* channel = engineSound.channel()) channel->setSpeed(0.75f, 1.0);
        bEngineFullSpeed = 0;
    }
}

void BossHenterprise::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(fullHealth);
    QovBase* back = backHull.getTarget();
    packet->doPointer2(back);
    if (!packet->isWriting() && !packet->hasError()) backHull.setTarget(dynamic_cast<BossHenterpriseBack*>(back));
    uint32_t raw = 0;
    std::memcpy(&raw, &headingOffset, sizeof raw);
    packet->doRawU32(raw);
    if (!packet->isWriting()) std::memcpy(&headingOffset, &raw, sizeof raw);
    packet->doInt(attackCounter);
    packet->doInt(faceSignX);
    packet->doInt(faceSignY);
    for (int i = 0; i < 4; ++i) packet->doHalf(spreadAngles[i]);
    if (form_) serializeFormState(packet);
}

void BossHenterprise::serializeFormState(Packet* packet) {
    if (packet->hasError()) return;
    packet->doInt(state);
    packet->doInt(stateGoto);
    float t = static_cast<float>(timeInState);
    packet->doHalf(t);
    if (!packet->isWriting()) timeInState = t;
}

void BossHenterprise::netPostReplicate() {
    EnemyGroupDamageStage::netPostReplicate();
    engineSound.play(display_effects::findSound(u"engineHenterprise"), position.x, position.y, position.z, 1.0f, 1.0f,
                     1.0);
}

void BossHenterprise::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    EnemyGroupDamageStage::onHit(attacker, x, y, z, killed);
    const RoleServerScope scope;
    if (scope.isServer) return;
    if (display_effects::canShow() && display_effects::detailLevel() >= 1)
        display_effects::addEffect(DebrisEmitter::spawnExplosion(1, x, y, z, 0.0f, 20.0f, 0.0f, kAngleTwoPi, 0.5f,
                                                                 1.0f, 0xffc00000u, 1.0, 2.0));
    if (!killed) playSound(display_effects::findSound(u"explosionSmall"), x, y, z, -0.4f, 0.0f);
}

void BossHenterprise::die(GameObject* killer) {
    EnemyGroupDamageStage::die(killer);
    if (GameController* gc = controller(); gc && gc->enemyShotLayer) gc->enemyShotLayer->rpcDestroyChildren();
    if (!form_) return;
    if (!form_->finalWreck) payReward(1, false);
    createWreck(form_->finalWreck);
}

void BossHenterprise::onDamageStageChanged() {
    if (form_ && form_->script == HenterpriseForm::Script::Staged) {
        payReward(3, true);
        if (form_->switchesSidesAt[stageRow()]) setState(9, 0.001);
    }
    showStageChange();
}

void BossHenterprise::showStageChange() {
    const RoleServerScope scope;
    if (scope.isServer) return;
    GameController* gc = controller();
    if (gc && display_effects::canShow()) {
        const float half = kAnglePi / 2 * (faceSignX == 0 ? 0.35f : 0.2f);
        for (int32_t i = 0; i < 6; ++i) {
            QovBase* layer = (nextSharedRandom() >> 16) % 2 == 0 ? gc->impactLayer : gc->underEnemyLayer;
            const float a = (3 * kAnglePi / 2 - half) + (2 * half) * static_cast<float>(i) / 5.0f;
            const float u = static_cast<float>(nextSharedRandom() >> 16) / 65536.0f;
            V3 w;
            local2world(&w, kCircleRadius * std::cos(a), kCircleRadius * std::sin(a) + kCircleOffset, 0.0f);
            const float dir = headingOffset + a;
            const auto count = static_cast<int32_t>(5.0f + 5.0f * u);
            if (!layer) continue;
            layer->addChild(new BurstEmitter(count, w.x, w.y, w.z, 10.0f, 200.0f + 300.0f * u, dir, kAnglePi / 4, 1.0f,
                                             4.0f + 4.0f * u, 0x80000080u, 0xff0000ffu, 0x8000ffffu, nullptr, nullptr,
                                             nullptr, 0.75, 1.5));
            layer->addChild(new SparkBurst(count, w.x, w.y, w.z, 100.0f, 400.0f + 400.0f * u, dir, kAnglePi,
                                           0xff0080ffu, 4.0f, 2.0));
            layer->addChild(new DebrisEmitterByKind(7, 4, w.x, w.y, w.z, dir, kAnglePi / 2, 300.0f, 600.0f, 1.0f, 2.0f,
                                                    0, 0.5, 0.0));
        }
    }
    playSound(display_effects::findSound(u"explosionBoss"), position.x, position.y, position.z, -0.5f, -0.5f);
    if (soundsPlayHere())
        if (auto* suspense = findGameResource<SoundStream>(u"soundSuspense")) suspense->play(0.0f);
    if (gc) gc->local_setCameraBlend(0.05f, 1.0f);
}

// --- The forms' movement steps ---

void BossHenterprise::queueCommand(NavCommand* command) {
    if (navigator) navigator->addCommand(command);
}

float BossHenterprise::hullAngle(int32_t sx, int32_t sy) {
    if (sx == 0) return static_cast<float>(1 - sy) * (kAnglePi / 2);
    return static_cast<float>(-sx) * (kAnglePi / 2);
}

void BossHenterprise::placeBeyondEdge() {
    const float w = visibleWidth(), h = visibleHeight();
    if (navigator)
        navigator->setFixedTarget(static_cast<float>(faceSignX) * (w / 2 + 550.0f),
                                  static_cast<float>(faceSignY) * (h / 2 + 550.0f), 0.0f, 0.0f, nullptr);
}

void BossHenterprise::edgeGlide() {
    if (!role()) return;
    const float w = visibleWidth(), h = visibleHeight();
    spawnInto(
        new NavFixedTarget(),
        [&](NavFixedTarget* glide) {
            glide->setTarget(static_cast<float>(faceSignX) * (w / 2), static_cast<float>(faceSignY) * (h / 2), 0.0f,
                             0.0f);
        },
        [this](NavFixedTarget* glide) {
            glide->setInfluenceInterpolation(3, 0.25f);
            glide->setDuration(4.0);
            queueCommand(glide);
        });
}

float BossHenterprise::retreatDepth() const {
    return std::min(kRetreatBeyondEdge, (kCircleRadius - kCircleOffset) * std::fabs(scale.x) / 2.0f);
}

void BossHenterprise::retreat() {
    if (!role()) return;
    const float w = visibleWidth(), h = visibleHeight(), depth = retreatDepth();
    spawnInto(
        new NavFixedTarget(),
        [&](NavFixedTarget* back) {
            back->setTarget(static_cast<float>(faceSignX) * (w / 2 + depth),
                            static_cast<float>(faceSignY) * (h / 2 + depth), 0.0f, headingOffset + kAnglePi / 2);
        },
        [this](NavFixedTarget* back) {
            back->setInfluenceInterpolation(6, 0.25f);
            back->setDuration(4.0);
            queueCommand(back);
        });
}

void BossHenterprise::exitSide() {
    if (!role()) return;
    const float w = visibleWidth(), h = visibleHeight();
    spawnInto(
        new NavFixedTarget(),
        [&](NavFixedTarget* away) {
            away->setTarget(static_cast<float>(faceSignX) * (w / 2 + 550.0f),
                            static_cast<float>(faceSignY) * (h / 2 + 550.0f), 0.0f, 0.0f);
        },
        [this](NavFixedTarget* away) {
            away->setInfluenceInterpolation(2, 0.25f);
            away->setDuration(4.0);
            queueCommand(away);
        });
}

void BossHenterprise::sweep(float speed) {
    if (!role()) return;
    const float w = visibleWidth(), h = visibleHeight(), depth = retreatDepth();
    const auto sx = static_cast<float>(faceSignX), sy = static_cast<float>(faceSignY);
    const float lineX = sx * (w / 2 + depth), lineY = sy * (h / 2 + depth);
    spawnCommand(navigator, new NavBezierAuto(), [&](NavBezierAuto* roam) {
        roam->setup(speed, false, lineX + 0.8f * sy * (w / 2), lineY + 0.8f * sx * (h / 2), lineX - 0.8f * sy * (w / 2),
                    lineY - 0.8f * sx * (h / 2), speed);
    });
    spawnInto(
        new NavBezierFromCurrent(), [speed](NavBezierFromCurrent* home) { home->setup(speed, false, speed); },
        [&](NavBezierFromCurrent* home) {
            home->addPathVertex(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
            const float a = headingOffset + kAnglePi / 2;
            home->addPathVertex(lineX, lineY, 0.0f, std::cos(a), std::sin(a), 0.0f);
            queueCommand(home);
        });
}

void BossHenterprise::wobble(float amplitude, float rate) {
    if (!role()) return;
    spawnCommand(navigator, new NavInterpolatedTarget(),
                 [&](NavInterpolatedTarget* figure) { figure->setup(amplitude, kAngleTwoPi, rate, 0.0f); });
}

void BossHenterprise::fire(int32_t kind) {
    const RoleClientScope scope;
    if (!scope.isClient) rpcAttack(position.x, position.y, kind);
}

void BossHenterprise::createWreck(bool finalWreck) {
    const RoleClientScope scope;
    NetRole* r = role();
    GameController* gc = controller();
    if (scope.isClient || !r || !gc) return;
    auto* wreck = spawnInto(
        new BossHenterpriseDying(), [&](BossHenterpriseDying* w) { w->construct(headingOffset, finalWreck); },
        [gc](BossHenterpriseDying* w) { gc->addPendingObject(w); });
    if (Navigator* nav = wreck->navigator) {
        nav->setTiltMode(0);
        nav->setFixedTarget(position.x, position.y, 0.0f, 0.0f, nullptr);
    }
    if (finalWreck || !wreck->navigator) return;
    // The screen's integer halves times the view scale: the edge as the server's screen has it.
    const float halfW = static_cast<float>(gc->playFieldWidth / 2) * gc->viewScale;
    const float halfH = static_cast<float>(gc->playFieldHeight / 2) * gc->viewScale;
    spawnCommand(wreck->navigator, new NavGotoPoint(), [&](NavGotoPoint* drift) {
        drift->setup(50.0f, false, static_cast<float>(faceSignX) * (halfW + 550.0f),
                     static_cast<float>(faceSignY) * (halfH + 550.0f), 0.0f);
    });
    queueUnpaired(wreck->navigator, new NavDeleteOwner());
}
