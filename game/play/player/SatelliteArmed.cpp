// Armed satellites: the fire timing, the ammunition and the shots.
#include "player/SatelliteArmed.h"

#include <algorithm>
#include <cmath>

#include "base/Counting.h"
#include "controller/GameController.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "player/PlayerObject.h"
#include "projectiles/BulletFlamethrower.h"
#include "projectiles/BulletFluGlop.h"
#include "projectiles/BulletMachineGun.h"
#include "projectiles/BulletRocket.h"
#include "render/Texture.h"
#include "wire/Packet.h"
#include "world/ClassIdsPlayer.h"

QOV_RUNTIME_CLASS_ID(SatelliteArmed, Satellite, class_ids::SatelliteArmed)
QOV_RPC_CLASS(SatelliteArmedRpcShot, class_ids::SatelliteArmedRpcShot)
QOV_RPC_CLASS(SatelliteArmedRpcTriggerPressed, class_ids::SatelliteArmedRpcTriggerPressed)
QOV_RPC_CLASS(SatelliteArmedRpcTriggerReleased, class_ids::SatelliteArmedRpcTriggerReleased)
QOV_RPC_CLASS(SatelliteArmedRpcFireStarted, class_ids::SatelliteArmedRpcFireStarted)
QOV_RPC_CLASS(SatelliteArmedRpcFireStopped, class_ids::SatelliteArmedRpcFireStopped)

namespace {

// Made on every side in the player-shot layer.
template <class Projectile, class Construct> void launch(Construct construct) {
    GameController* game = GameController::current();
    spawnInLayer(game ? game->playerShotLayer : nullptr, new Projectile(), construct);
}

// The microgun's bullet: a fast streak of the player's.
void makeMicrogunBullet(PlayerInfo* owner, const V3& start, float angle, float speed) {
    launch<BulletMicrogun>([&](BulletMicrogun* b) { b->construct(owner, start.x, start.y, 0.0f, angle, speed); });
}

// The flamethrower's flame sets its own speed.
void makeFlame(PlayerInfo* owner, const V3& start, float angle, float) {
    launch<BulletFlamethrower>([&](BulletFlamethrower* b) { b->construct(owner, start.x, start.y, 0.0f, angle); });
}

void makeGlop(PlayerInfo* owner, const V3& start, float angle, float speed) {
    launch<BulletFluGlop>([&](BulletFluGlop* b) { b->construct(owner, start.x, start.y, 0.0f, angle, speed); });
}

void makeRocket(PlayerInfo* owner, const V3& start, float angle, float speed) {
    launch<BulletRocket>([&](BulletRocket* b) { b->construct(owner, start.x, start.y, 0.0f, angle, speed); });
}

} // namespace

SatelliteArmed::ProjectileMaker SatelliteArmed::projectileMaker[kTypes] = {makeMicrogunBullet, makeFlame, makeGlop,
                                                                           makeRocket};

SatelliteArmed::SatelliteArmed() { dockKind = 1; }

void SatelliteArmed::netSerializeState(Packet* packet) {
    Satellite::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(shotsUsed);
    // A count of shots is never below 0 on the sender; what is left of the ammunition is
    // worked out from it.
    if (!packet->isWriting() && shotsUsed < 0) packet->setError();
}

void SatelliteArmed::shoot() { SatelliteArmedRpcShot::call(this, RpcPosition(position), direction); }
void SatelliteArmed::triggerPressed() { SatelliteArmedRpcTriggerPressed::call(this); }
void SatelliteArmed::triggerReleased() { SatelliteArmedRpcTriggerReleased::call(this); }
void SatelliteArmed::fireStarted() { SatelliteArmedRpcFireStarted::call(this); }
void SatelliteArmed::fireStopped() { SatelliteArmedRpcFireStopped::call(this); }

bool SatelliteArmed::isTriggerHeld() const {
    // A free satellite has no owner: it never fires.
    if (!isInstalled()) return false;
    auto* info = dynamic_cast<PlayerInfo*>(playerOwner.getTarget());
    auto* ship = info ? dynamic_cast<PlayerObject*>(info->getShip()) : nullptr;
    return ship && ship->state == PlayerObject::STATE_FLYING && info->bSatelliteHeld;
}

void SatelliteArmed::tickFire(double time, double dt) {
    const RoleClientScope scope;
    if (scope.isClient || bDeleted) return;
    const bool wasFiring = bFiring;
    bFiring = false;
    bool shootNow = false;
    if (isTriggerHeld()) {
        if (pressTime == 0.0) triggerPressed();
        pressTime += dt;
        if (pressTime >= spinUpTime) {
            if (wasFiring) {
                bFiring = true;
                holdTime += dt;
                if (holdTime >= autoFireInterval) shootNow = true;
            } else if (time >= lastFireTime + refireDelay) {
                holdTime = 0.0;
                bFiring = true;
                shootNow = true;
            }
        }
    } else {
        if (pressTime > 0.0) triggerReleased();
        pressTime = 0.0;
    }
    if (wasFiring && !bFiring) fireStopped();
    if (bFiring && !wasFiring) fireStarted();
    if (shootNow) {
        shoot();
        lastFireTime = time;
        holdTime = 0.0;
    }
}

void SatelliteArmed::tick(double time, double dt) {
    tickFire(time, dt);
    Satellite::tick(time, dt);
}

void SatelliteArmed::local_shoot(const RpcPosition&, float) {
    countUp(shotsUsed);
    if (GameController* game = GameController::current()) countUp(game->waveStats.satelliteShotsFired);
    const RoleClientScope scope;
    if (!scope.isClient && shotsUsed >= ammoCapacity) {
        vanish();
        bDeleted = true;
    }
}

void SatelliteArmed::makeProjectile(const V3& at, float angle, float forward, float side, float speed) {
    const ProjectileMaker make = satelliteType >= 0 && satelliteType < kTypes ? projectileMaker[satelliteType] : nullptr;
    auto* owner = dynamic_cast<PlayerInfo*>(playerOwner.getTarget());
    if (!make || !owner) return;
    const float c = std::cos(angle), s = std::sin(angle);
    const V3 start(at.x + forward * c - side * s, at.y + forward * s + side * c, 0.0f);
    make(owner, start, angle, speed);
}

int32_t SatelliteArmed::gaugeFrame(int32_t used, int32_t capacity, int32_t frames) {
    if (frames <= 0 || capacity <= 0) return 0;
    const float f = std::clamp(static_cast<float>(used) / static_cast<float>(capacity), 0.0f, 1.0f);
    return std::min(frames - 1, static_cast<int32_t>(static_cast<float>(frames) * f));
}

void SatelliteArmed::updateGauge(Renderable* gauge, Texture* sheet) const {
    if (!gauge || !sheet || sheet->skins.empty()) return;
    const int32_t n = static_cast<int32_t>(sheet->skins.size());
    gauge->setSkin(sheet->skins[static_cast<size_t>(gaugeFrame(shotsUsed, ammoCapacity, n))].get());
    gauge->position = position;
    gauge->rotation = rotation;
    gauge->updateVisuals();
}
