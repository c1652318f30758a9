// The crab launch tentacles' tips.
#include "bosses/crab/CrabSegment5Launch.h"

#include <cmath>
#include <tuple>

#include "base/Fatal.h"
#include "controller/GameController.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "player/PlayerObject.h"
#include "projectiles/BulletEnergyBall.h"
#include "render/Skin.h"
#include "wire/Packet.h"
#include "world/ClassIdsBosses.h"
#include "world/CollisionCircle.h"

QOV_RUNTIME_CLASS_ID(CrabSegment5Launch, CrabSegment5, class_ids::CrabSegment5Launch)
QOV_RPC_CLASS(CrabSegment5LaunchRpcSetCargoType, class_ids::CrabSegment5LaunchRpcSetCargoType)
QOV_RPC_CLASS(CrabSegment5LaunchRpcSetLaunchTarget, class_ids::CrabSegment5LaunchRpcSetLaunchTarget)
QOV_RPC_CLASS(CrabSegment5LaunchRpcLaunch, class_ids::CrabSegment5LaunchRpcLaunch)
QOV_RPC_CLASS(CrabSegment5LaunchRpcSetForceLaunch, class_ids::CrabSegment5LaunchRpcSetForceLaunch)

bool CrabSegment5LaunchRpcSetCargoType::isAcceptable() const {
    const int32_t type = std::get<0>(args);
    return type == CrabSegment5Launch::kCargoNone || type == CrabSegment5Launch::kCargoEnergyBall;
}

bool CrabSegment5LaunchRpcLaunch::isAcceptable() const {
    const auto& [at, angle] = args;
    return std::isfinite(at.value.x) && std::isfinite(at.value.y) && std::isfinite(angle);
}

CrabSegment5Launch::CrabSegment5Launch() {
    if (Skin* skin = findGameResource<Skin>(u"bossCrab5Attachments:0")) setSkin(skin);
    cargo.position = V3(55.0f, 0.0f, 0.0f);
    cargo.rotation = V3(0.0f, 0.0f, -kAnglePi / 2);
    cargo.updateVisuals();
}

CrabSegment5Launch::~CrabSegment5Launch() { launchTarget.setTarget(nullptr); }

void CrabSegment5Launch::setCargoType(int32_t type) { CrabSegment5LaunchRpcSetCargoType::call(this, type); }
void CrabSegment5Launch::setLaunchTarget(QovBase* target) { CrabSegment5LaunchRpcSetLaunchTarget::call(this, target); }
void CrabSegment5Launch::launch(float x, float y, float z, float angle) {
    CrabSegment5LaunchRpcLaunch::call(this, RpcPosition(V3(x, y, z)), angle);
}
void CrabSegment5Launch::setForceLaunch(bool force) { CrabSegment5LaunchRpcSetForceLaunch::call(this, force); }

void CrabSegment5Launch::local_setCargoType(int32_t type) {
    cargoType = type;
    updateCargoSkin();
}

void CrabSegment5Launch::local_setLaunchTarget(QovBase* target) { launchTarget.setTarget(target); }

void CrabSegment5Launch::local_setForceLaunch(bool force) { bForceLaunch = force ? 1 : 0; }

void CrabSegment5Launch::local_construct(const RpcPosition& at, float scale, float size, bool mirrored) {
    constructSegment(at, scale, size, mirrored);
    addCircle(-38.0f, -2.0f, 24.0f * sizeFactor);
}

void CrabSegment5Launch::updateCargoSkin() {
    // The call refuses other types from a peer and the replication reads them as none, so
    // another type here is the game's own fault.
    if (cargoType != kCargoNone && cargoType != kCargoEnergyBall) QOV_ERROR(u"Unknown cargo type.");
    Skin* skin = cargoType == kCargoEnergyBall ? findGameResource<Skin>(u"energyBallLaunch:0") : nullptr;
    if (cargo.pSkin == skin) return;
    cargo.pSkin = skin;
    cargo.updateVisuals();
}

void CrabSegment5Launch::netPostReplicate() {
    Enemy::netPostReplicate();
    cargo.setScaleXY(1.0f / (1.25f * sizeFactor));
    cargo.updateVisuals();
    updateCargoSkin();
}

float CrabSegment5Launch::fireAngle(float segmentAngle) const { return segmentAngle - side() * (kAnglePi / 2); }

CollisionCircle* CrabSegment5Launch::targetCircle() const {
    auto* player = dynamic_cast<PlayerInfo*>(launchTarget.getTarget());
    auto* ship = player ? dynamic_cast<PlayerObject*>(player->getShip()) : nullptr;
    return ship ? ship->getPrimaryCircle() : nullptr;
}

void CrabSegment5Launch::tick(double time, double dt) {
    CrabSegment5::tick(time, dt);
    cargo.setPostXform(&xform);
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted && cargoType != kCargoNone && launchTarget.getTarget()) {
            V3 p0, p1, at;
            local2world(&p0, 0.0f, 0.0f, 0.0f);
            local2world(&p1, 1.0f, 0.0f, 0.0f);
            cargo.local2world(&at, 0.0f, 0.0f, 0.0f);
            const float fire = fireAngle(std::atan2(p1.y - p0.y, p1.x - p0.x));
            CollisionCircle* circle = bForceLaunch ? nullptr : targetCircle();
            if (bForceLaunch || (circle && circle->isInCone(at, fire + side() * coneAngle / 2, coneAngle, true)))
                launch(at.x, at.y, at.z, fire);
        }
    }
    bForceLaunch = 0;
}

void CrabSegment5Launch::local_launch(const RpcPosition& at, float angle) {
    if (cargoType == kCargoEnergyBall)
        if (GameController* gc = controller())
            spawnInLayer(gc->enemyShotLayer, new BulletEnergyBall(), [&](BulletEnergyBall* ball) {
                ball->construct(at.value.x, at.value.y, 0.0f, angle, kBallSpeed, kBallScale, 0xffffffffu);
            });
    setCargoType(kCargoNone);
}

void CrabSegment5Launch::render() {
    Enemy::render();
    if (cargo.pSkin) cargo.render();
}

void CrabSegment5Launch::netSerializeState(Packet* packet) {
    CrabSegment5::netSerializeState(packet);
    if (packet->hasError()) return;
    QovBase* target = launchTarget.getTarget();
    packet->doPointer2(target);
    if (!packet->isWriting() && !packet->hasError()) launchTarget.setTarget(dynamic_cast<PlayerInfo*>(target));
    packet->doInt(cargoType);
    if (!packet->isWriting() && cargoType != kCargoNone && cargoType != kCargoEnergyBall) cargoType = kCargoNone;
    bool force = bForceLaunch != 0;
    packet->doBool(force);
    if (!packet->isWriting()) bForceLaunch = force ? 1 : 0;
}
