// The Henterprise's wreck.
#include "bosses/henterprise/BossHenterpriseDying.h"

#include <algorithm>
#include <cmath>

#include "base/SharedRandom.h"
#include "bosses/BossScript.h"
#include "controller/GameController.h"
#include "effects/SparkBurst.h"
#include "formations/DisplayEffects.h"
#include "fx/particles/BurstEmitter.h"
#include "fx/particles/DebrisEmitterByKind.h"
#include "language/TextIds.h"
#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "wire/Packet.h"
#include "world/ClassIdsBosses.h"
#include "world/CollisionCircle.h"

QOV_RUNTIME_CLASS_ID(BossHenterpriseDying, BossHenterprise, class_ids::BossHenterpriseDying)
QOV_RPC_CLASS(BossHenterpriseDyingRpcConstruct, class_ids::BossHenterpriseDyingRpcConstruct)

namespace {

// The wreck's faceSignX is always 0: the wide arc.
constexpr float kHalfArc = 0.35f * kAnglePi / 2;

float lcgUnit() { return static_cast<float>(nextSharedRandom() >> 16) / 65536.0f; }

QovBase* pickLayer(GameController* gc) {
    return (nextSharedRandom() >> 16) % 2 == 0 ? gc->impactLayer : gc->underEnemyLayer;
}

} // namespace

BossHenterpriseDying::BossHenterpriseDying() { countsTowardTotal = 0; }

bool BossHenterpriseDyingRpcConstruct::isAcceptable() const { return std::isfinite(std::get<0>(args)); }

void BossHenterpriseDying::construct(float angle, bool finalWreck) {
    BossHenterpriseDyingRpcConstruct::call(this, angle, finalWreck);
}

void BossHenterpriseDying::local_construct(float angle, bool finalWreck) {
    BossHenterprise::createNavigator();
    // The wreck is woken with the other pending objects (it must tick to drift and go), so its
    // circle is switched off here instead: bullets pass and ships do not crash into it.
    for (BasicLink* c = collisionCircles.firstChild; c; c = c->next)
        if (auto* circle = dynamic_cast<CollisionCircle*>(c)) circle->local_setEnabled(false);
    bFinalWreck = finalWreck;
    headingOffset = angle;
    setState(1, 0.1);
}

void BossHenterpriseDying::netSerializeState(Packet* packet) {
    BossHenterprise::netSerializeState(packet);
    serializeFormState(packet);
    if (packet->hasError()) return;
    uint8_t bit = bFinalWreck ? 1 : 0;
    packet->doBit(bit, 0);
    if (!packet->isWriting()) bFinalWreck = bit != 0;
}

double BossHenterpriseDying::explosionGap(bool finalWreck, double timeInState, float u) {
    if (!finalWreck) return 0.1 + 0.4 * static_cast<double>(u);
    const double p = std::clamp(timeInState / 10.0, 0.0, 1.0);
    return 0.1 + static_cast<double>(u) * ((2.0 - 1.9 * p) - 0.1);
}

void BossHenterpriseDying::spawnHullExplosion(QovBase* parent, float x, float y, float z, float angle, float size,
                                              float t) {
    if (!parent) return;
    const auto count = static_cast<int32_t>(5.0f + 5.0f * size);
    parent->addChild(new BurstEmitter(count, x, y, z, 10.0f, 300.0f * size + 200.0f, angle, kAnglePi / 4, 1.0f,
                                      4.0f * size + 4.0f, 0x80800000u, 0xffff0000u, 0x80ffff00u, nullptr, nullptr,
                                      nullptr, 0.75 * t, 1.5 * t));
    auto* sparks = new SparkBurst(count, x, y, z, 100.0f, 400.0f * size + 400.0f, angle, kAnglePi, 0xffff4000u, 4.0f,
                                  2.0 * t);
    if (display_effects::detailLevel() >= 1) {
        GameController* gc = GameController::current();
        auto* debris = new DebrisEmitterByKind(7, 2, x, y, z, angle, kAnglePi, 150.0f * size + 100.0f,
                                               300.0f * size + 200.0f, 1.0f, 1.0f, 0, 1.0, 0.0);
        if (gc && gc->impactLayer) gc->impactLayer->addChild(debris);
        else debris->destroy();
    }
    parent->addChild(sparks);
}

// 1 the retreat's show, 2 the burn (the final wreck's end after 13 s), 3 the final explosions.
const BossHenterpriseDying::DyingEntry BossHenterpriseDying::kDyingScript[kDyingStates] = {
    nullptr,
    &BossHenterpriseDying::retreatShow,
    &BossHenterpriseDying::burn,
    &BossHenterpriseDying::finalExplosions,
};

void BossHenterpriseDying::local_onStateChange() { boss_script::enterState(this, kDyingScript, state); }

// Whether this side is the server; the scope itself is held only around the effects, as the
// state calls of the entries must go out from there as they do on every side.
bool BossHenterpriseDying::onServer() {
    const RoleServerScope probe;
    return probe.isServer;
}

void BossHenterpriseDying::retreatShow() {
    GameController* gc = controller();
    const bool server = onServer();
    const bool shows = !server && display_effects::canShow() && gc;
    if (!server && !bFinalWreck && gc) {
        const RoleServerScope display;
        if (shows)
            for (int32_t i = 0; i < 12; ++i) {
                QovBase* layer = pickLayer(gc);
                const float u = lcgUnit();
                const float a = (3 * kAnglePi / 2 - kHalfArc) + 2 * kHalfArc * static_cast<float>(i) / 11.0f;
                V3 p;
                local2world(&p, kCircleRadius * std::cos(a), kCircleRadius * std::sin(a) + kCircleOffset, 0.0f);
                if (layer)
                    layer->addChild(new SparkBurst(static_cast<int32_t>(5.0f + 5.0f * u), p.x, p.y, p.z, 100.0f,
                                                   600.0f + 600.0f * u, headingOffset + a, kAnglePi, 0xff0080ffu, 4.0f,
                                                   2.0));
            }
        playSound(display_effects::findSound(u"electricSpark1"), position.x, position.y, position.z, 0.0f, 0.0f);
        gc->local_setCameraBlend(0.05f, 1.0f);
        gc->local_setMessage(2, TXT_WAVEBOSSHENTERPRISERETREAT1, 3.0f, WString());
        gc->local_setMessage(3, TXT_WAVEBOSSHENTERPRISERETREAT2, 3.0f, WString());
    }
    if (gc) gc->local_stopMusic(1.0f);
    setState(2, 0.5);
}

void BossHenterpriseDying::burn() {
    if (bFinalWreck) setState(3, 13.0);
}

void BossHenterpriseDying::finalExplosions() {
    GameController* gc = controller();
    const bool server = onServer();
    if (!server && display_effects::canShow() && gc) {
        float area[4] = {};
        gc->getVisibleArea(area);
        const float w = area[2] - area[0], h = area[1] - area[3];
        const float points[6][2] = {{-w / 2, h / 2}, {w / 2, h / 2}, {0.0f, h / 2},
                                    {-w / 4, h / 4}, {w / 4, h / 4}, {0.0f, h / 8}};
        for (const auto& p : points) spawnHullExplosion(gc->impactLayer, p[0], p[1], 0.0f, -kAnglePi / 2, 3.0f, 0.25f);
    }
    if (!server && gc) {
        const RoleServerScope display;
        playSound(display_effects::findSound(u"explosionBoss"), position.x, position.y, position.z, -0.5f, -0.5f);
        playSound(display_effects::findSound(u"explosionMetalLarge"), position.x, position.y, position.z, -0.5f, -0.5f);
        gc->local_setCameraBlend(0.08f, 4.0f);
    }
    const RoleClientScope scope;
    if (!scope.isClient) bDeleted = true;
}

void BossHenterpriseDying::tick(double time, double dt) {
    BossHenterprise::tick(time, dt);
    if (state != 2 || time <= nextEffectTime) return;
    const RoleServerScope display;
    GameController* gc = controller();
    if (display.isServer || !gc) return;
    if (display_effects::canShow()) {
        QovBase* layer = pickLayer(gc);
        const float a = (3 * kAnglePi / 2 - kHalfArc) + 2 * kHalfArc * lcgUnit();
        const float size = lcgUnit();
        V3 p;
        local2world(&p, kCircleRadius * std::cos(a), kCircleRadius * std::sin(a) + kCircleOffset, 0.0f);
        spawnHullExplosion(layer, p.x, p.y, p.z, headingOffset + a, size, 1.0f);
        playSound(display_effects::findSound(u"explosionBoss"), position.x, position.y, position.z, 0.5f - size,
                  0.5f - size);
    }
    gc->local_setCameraBlend(0.025f, 0.5f);
    nextEffectTime = time + explosionGap(bFinalWreck, timeInState, lcgUnit());
}
