// Laser outlets: the server's band test and the clients' streaks.
#include "projectiles/outlets/OutletLaser.h"

#include <cmath>

#include "controller/GameController.h"
#include "fx/LaserStreak.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleServerScope.h"
#include "projectiles/outlets/OutletAim.h"
#include "wire/Packet.h"
#include "world/CircleList.h"
#include "world/ClassIdsProjectiles.h"
#include "world/CollisionCircle.h"

QOV_RUNTIME_CLASS_ID(OutletLaser, Outlet, class_ids::OutletLaser)
QOV_RPC_CLASS(OutletLaserRpcSetup, class_ids::OutletLaserRpcSetup)
QOV_RPC_CLASS(OutletLaserRpcShowBeam, class_ids::OutletLaserRpcShowBeam)

namespace {
}

OutletLaser::OutletLaser() : OutletLaser(0, 100, 4.0f) {}

OutletLaser::OutletLaser(int32_t strength, int32_t amount, float band) : kind(strength), halfWidth(band) {
    damageKind = 2;
    hitDamage = amount;
}

void OutletLaser::tick(double time, double dt) {
    QovBase::tick(time, dt);
    direction = outlet_aim::aimAngle(*this, angleOffset);
    directionVector = V3(std::cos(direction), std::sin(direction), 0.0f);
}

void OutletLaser::netSerializeState(Packet* packet) {
    GameObject::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(angleOffset);
    if (!packet->isWriting() && !std::isfinite(angleOffset)) packet->setError();
}

void OutletLaser::setup(PlayerInfo* owner, float x, float y, float z, float offset) {
    setPlayerOwner(owner);
    position = V3(x, y, z);
    updateVisuals();
    angleOffset = offset;
    direction = outlet_aim::aimAngle(*this, angleOffset);
    directionVector = V3(std::cos(direction), std::sin(direction), 0.0f);
}

void OutletLaser::rpcSetup(PlayerInfo* owner, float x, float y, float offset) {
    OutletLaserRpcSetup::call(this, owner, x, y, offset);
}

void OutletLaser::local_setupCall(PlayerInfo* owner, float x, float y, float offset) {
    setup(owner, x, y, 0.0f, offset);
}

void OutletLaser::showBeam(bool bHit, float length, float impactAngle) {
    OutletLaserRpcShowBeam::call(this, bHit, length, impactAngle);
}

void OutletLaser::server_onFire() {
    NetRole* role = NetRole::running();
    QOV_ASSERT_TEXT(role && role->isServer, u"THEROLE->isServer()");
    const float* area = outlet_aim::visibleArea();
    float length = area ? area[1] - area[3] : 0.0f;
    float bestAngle = 0.0f;
    V3 p;
    if (!outlet_aim::muzzle(*this, p)) return;
    const float a = direction;
    CollisionCircle* best = nullptr;
    // The beam only shortens as it meets circles: its first length bounds every test.
    if (CircleList* list = outlet_aim::enemyCircles()) {
        list->walkNear(CircleBox::beam(p, a, length, halfWidth), [&](BasicLink* e) {
            CollisionCircle* c = outlet_aim::hittable(e, false);
            float d = 0.0f, hitAngle = 0.0f;
            if (!c || !c->beamTest(p, a, length, halfWidth, false, &d, &hitAngle) || !(d < length)) return false;
            best = c;
            length = d;
            bestAngle = hitAngle;
            return false;
        });
    }
    if (best) {
        hitAt(best, p.x + length * std::cos(a), p.y + length * std::sin(a), 0.0f);
        showBeam(true, length, bestAngle);
    } else {
        showBeam(false, length, a + kAnglePi);
    }
    outlet_aim::countShot();
}

void OutletLaser::local_showBeam(bool, float length, float) {
    V3 p = position;
    if (!outlet_aim::muzzle(*this, p)) return;
    GameController* game = outlet_aim::game();
    if (!game || !game->explosionLayer) return;
    // The flash layer: above the ships, where muzzle flashes and streaks are drawn.
    game->explosionLayer->addChild(new LaserStreak(p.x, p.y, p.z, length, direction, kind));
}
