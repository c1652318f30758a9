// The jellyfish boss's tentacle.
#include "bosses/jellyfish/BossJellyfishTentacle.h"

#include <cmath>
#include <tuple>

#include "bosses/BossScript.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "interpolation/InterpolatedValue.h"
#include "interpolation/InterpolatedVector.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "projectiles/BulletBolt.h"
#include "render/MeshSkin.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(BossJellyfishTentacle, Enemy, class_ids::BossJellyfishTentacle)
QOV_RPC_CLASS(BossJellyfishTentacleRpcConstruct, class_ids::BossJellyfishTentacleRpcConstruct)
QOV_RPC_CLASS(BossJellyfishTentacleRpcMoveTip, class_ids::BossJellyfishTentacleRpcMoveTip)
QOV_RPC_CLASS(BossJellyfishTentacleRpcZap, class_ids::BossJellyfishTentacleRpcZap)

namespace {

// The eased curve (1 - cos(pi t)) / 2 of the tip's moves.
constexpr int32_t kTipEasing = 6;

bool finitePoint(const RpcPosition& p) { return std::isfinite(p.value.x) && std::isfinite(p.value.y); }

} // namespace

bool BossJellyfishTentacleRpcConstruct::isAcceptable() const {
    const auto& [root, angle] = args;
    return finitePoint(root) && std::isfinite(angle);
}

bool BossJellyfishTentacleRpcMoveTip::isAcceptable() const {
    const auto& [tip, angle, length, duration] = args;
    return finitePoint(tip) && std::isfinite(angle) && std::isfinite(length) && std::isfinite(duration) &&
           duration >= 0.0f;
}

bool BossJellyfishTentacleRpcZap::isAcceptable() const {
    const auto& [at, angle, kind] = args;
    return finitePoint(at) && std::isfinite(angle) && kind >= 0 && kind < BossJellyfishTentacle::kZapKinds;
}

BossJellyfishTentacle::BossJellyfishTentacle() {
    if (auto* sheet = dynamic_cast<Quad*>(findGameResource<Skin>(u"bossJellyfishTentacle:0"))) {
        sheetWidth = sheet->width;
        mesh_ = new MeshSkin();
        mesh_->init(16, 3);
        mesh_->setQuad(sheet, false, false, false);
        mesh_->relayColumns(-1.0f, -1.0f);
        mesh_->updateStrips();
        pSkin = mesh_;
        bOwnsSkin = true;
        updateVisuals();
    }
    tipPoint = new InterpolatedVector(kTipEasing, 1.0f);
    tipPoint->value = tipPoint->start = tipPoint->target = V3(-sheetWidth, 0.0f, 0.0f);
    tipPoint->progress = 1.0f;
    tipAngle = new InterpolatedValue(kAnglePi, 1.0f, kTipEasing);
    tipLength = new InterpolatedValue(sheetWidth / 3, 1.0f, kTipEasing);
}

BossJellyfishTentacle::~BossJellyfishTentacle() {
    delete tipPoint;
    delete tipAngle;
    delete tipLength;
}

void BossJellyfishTentacle::construct(float x, float y, float z, float angle) {
    BossJellyfishTentacleRpcConstruct::call(this, RpcPosition(V3(x, y, z)), angle);
}

void BossJellyfishTentacle::local_construct(const RpcPosition& root, float angle) {
    Enemy::createNavigator();
    baseAngle = angle;
    if (NetRole* role = NetRole::running()) swayPhase = role->random.getF(kAngleTwoPi);
    if (navigator) navigator->setFixedTarget(root.value.x, root.value.y, root.value.z, 0.0f, nullptr);
}

void BossJellyfishTentacle::moveTip(float x, float y, float z, float angle, float length, float duration) {
    BossJellyfishTentacleRpcMoveTip::call(this, RpcPosition(V3(x, y, z)), angle, length, duration);
}

void BossJellyfishTentacle::local_moveTip(const RpcPosition& tip, float angle, float length, float duration) {
    // A move of no duration arrives at once.
    const float rate = duration > 0.0f ? 1.0f / duration : 1.0e6f;
    tipPoint->start = tipPoint->value;
    tipPoint->target = tip.value;
    tipPoint->progress = 0.0f;
    tipPoint->rate = rate;
    tipAngle->setTarget(angle, rate);
    tipLength->setTarget(length, rate);
}

void BossJellyfishTentacle::zap(float x, float y, float z, float angle, int32_t kind) {
    BossJellyfishTentacleRpcZap::call(this, RpcPosition(V3(x, y, z)), angle, kind);
}

void BossJellyfishTentacle::local_zap(const RpcPosition& at, float angle, int32_t kind) {
    NetRole* role = NetRole::running();
    GameController* gc = controller();
    if (!role || !gc) return;
    float direction = angle;
    if (kind == 1) direction += role->random.getF(kAnglePi / 4) - kAnglePi / 8;
    const V3& p = at.value;
    spawnInLayer(gc->enemyShotLayer, new BulletBolt5(), [&](BulletBolt5* bolt) {
        bolt->construct(p.x, p.y, p.z, direction, kBoltSpeed, 1.0f, kBoltColour);
    });
    if (!boss_script::showsEffects()) return;
    boss_script::showFlare(u"flareSmall:0", p, kBoltColour, 3.0f, 2.0);
    playSound(display_effects::findSound(u"zap5"), p.x, p.y, p.z, 1.5f, 1.5f);
}

V3 BossJellyfishTentacle::getTipPoint() const {
    const V3& t = tipPoint->value;
    return V3(t.x + 20.0f * std::cos(swayPhase), t.y + 20.0f * std::sin(swayPhase), t.z);
}

V3 BossJellyfishTentacle::getMuzzlePosition() {
    V3 out;
    local2world(&out, sheetWidth / 2, 0.0f, 0.0f);
    return out;
}

void BossJellyfishTentacle::tick(double time, double dt) {
    if (navigator) navigator->tick(time, dt);
    tipPoint->tick(time, dt);
    tipAngle->tick(time, dt);
    tipLength->tick(time, dt);
    swayPhase = std::fmod(swayPhase + 2.0f * static_cast<float>(dt), kAngleTwoPi);
    if (swayPhase < 0.0f) swayPhase += kAngleTwoPi;
    if (mesh_) {
        const float a = baseAngle + 0.5f * std::cos(swayPhase);
        const float l = tipLength->value, A = tipAngle->value;
        mesh_->layoutAlongBezier(V3(sheetWidth / 3 * std::cos(a), sheetWidth / 3 * std::sin(a), 0.0f), getTipPoint(),
                                 V3(l * std::cos(A), l * std::sin(A), 0.0f));
        mesh_->updateStrips();
    }
    if (navigator) {
        position = navigator->getPosition();
        rotation = V3(0.0f, 0.0f, navigator->getHeading());
    }
    updateVisuals();
    Enemy::tick(time, dt);
}

void BossJellyfishTentacle::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    tipPoint->netSerializeState(packet);
    tipAngle->netSerializeState(packet);
    tipLength->netSerializeState(packet);
    packet->doHalf(baseAngle);
    packet->doHalf(swayPhase);
    if (packet->isWriting()) return;
    // A peer's numbers that are no finite value would spread into the strip's layout.
    if (!std::isfinite(baseAngle)) baseAngle = kAnglePi;
    if (!std::isfinite(swayPhase)) swayPhase = 0.0f;
}
