// The energy pull.
#include "player/EnergyPull.h"

#include <cmath>

#include "controller/GameController.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "player/PlayerObject.h"
#include "render/ArcQuad.h"
#include "render/Quad.h"
#include "resource/ResourceManager.h"
#include "wire/Packet.h"
#include "wire/ResourceResolver.h"
#include "world/ClassIdsPlayer.h"

QOV_RUNTIME_CLASS_ID(EnergyPull, OwnedGameObject, class_ids::EnergyPull)
QOV_RPC_CLASS(EnergyPullRpcSetup, class_ids::EnergyPullRpcSetup)
QOV_RPC_CLASS(EnergyPullRpcSyncAngle, class_ids::EnergyPullRpcSyncAngle)
QOV_RPC_CLASS(EnergyPullRpcOnCrash, class_ids::EnergyPullRpcOnCrash)

namespace {
constexpr int32_t kSyncEvery = 100;
} // namespace

bool EnergyPullRpcSetup::isAcceptable() const {
    const float r = std::get<1>(args);
    return std::isfinite(r) && r > 0.0f;
}

EnergyPull::EnergyPull() {
    // The designed resources never register this sprite: looked up without the fatal.
    Quad* quad = ResourceResolver::installed() ? ResourceManager::findInstalled<Quad>(false, u"energyPull2:0") : nullptr;
    if (quad) {
        arc = new ArcQuad();
        arc->segments = 8;
        arc->copyTexture(quad);
        arc->setSourceRect(quad->sourceRect);
        arc->setupStrip();
        arc->rebuild();
        pSkin = arc;
        bOwnsSkin = true;
    }
}

void EnergyPull::netSerializeState(Packet* packet) {
    GameObject::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(angularSpeed);
    packet->doHalf(angle);
    packet->doHalf(angleOffset);
    packet->doHalf(radius);
    if (!packet->isWriting() && !(radius > 0.0f)) packet->setError();
}

void EnergyPull::bend() {
    if (!arc || radius <= 0.0f) return;
    arc->setBend(arc->width / radius);
    arc->getAnchorPoint(4);
}

void EnergyPull::netPostReplicate() {
    OwnedGameObject::netPostReplicate();
    if (GameController* game = GameController::current()) getCollisionCircles(&game->playerCircles);
    bend();
}

void EnergyPull::setup(PlayerInfo* player, float r, float speed, float offset) {
    EnergyPullRpcSetup::call(this, player, r, speed, offset);
}

void EnergyPull::local_setup(PlayerInfo* player, float r, float speed, float offset) {
    rpcSetPlayerOwner(player);
    angularSpeed = speed;
    angleOffset = offset;
    radius = r;
    bend();
    mirrorLocal(new CollisionCircle(), [this](CollisionCircle* circle) {
        V3 middle;
        if (arc) arc->warpPoint(&middle, 0.0f, 0.0f, 0.0f);
        collisionCircles.addChild(circle);
        circle->local_setup(this, middle.x, middle.y, 0.0f, kCircleRadius);
    });
    const RoleClientScope scope;
    if (!scope.isClient) bHidden = true;
}

float EnergyPull::advanceAngle(float a, float speed, double dt) {
    float next = std::fmod(a + speed * static_cast<float>(dt), kAngleTwoPi);
    if (next < 0.0f) next += kAngleTwoPi;
    return next;
}

void EnergyPull::tick(double time, double dt) {
    OwnedGameObject::tick(time, dt);
    angle = advanceAngle(angle, angularSpeed, dt);
    const float a = angleOffset + angle;
    auto* info = dynamic_cast<PlayerInfo*>(playerOwner.getTarget());
    auto* ship = info ? dynamic_cast<PlayerObject*>(info->getShip()) : nullptr;
    rotation.z = a + 1.5707964f;
    if (ship) position = V3(ship->position.x + radius * std::cos(a), ship->position.y + radius * std::sin(a), 0.0f);
    updateVisuals();
    const RoleClientScope scope;
    if (scope.isClient) return;
    NetRole* role = NetRole::running();
    if (role && role->bNetTickDue && role->netTickCount % kSyncEvery == 0) EnergyPullRpcSyncAngle::call(this, angle);
    checkCrashCollisions();
}

void EnergyPull::onCrashCollision(CollisionCircle*, CollisionCircle*) {
    const RoleClientScope scope;
    if (!scope.isClient) bDeleted = true;
}
