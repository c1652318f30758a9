// The frying pan around a player's ship.
#include "player/FryingPan.h"

#include <algorithm>
#include <cmath>

#include "controller/GameController.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "effects/EffectRandom.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "wire/Packet.h"
#include "wire/ResourceResolver.h"
#include "world/ClassIdsPlayer.h"

QOV_RUNTIME_CLASS_ID(FryingPan, OwnedGameObject, class_ids::FryingPan)
QOV_RPC_CLASS(FryingPanRpcSetAngle, class_ids::FryingPanRpcSetAngle)
QOV_RPC_CLASS(FryingPanRpcSetup, class_ids::FryingPanRpcSetup)

FryingPan::FryingPan() {
    // Optional: the program's data has no pan, and a factory that anyone can run must not end
    // the program for want of it.
    if (ResourceResolver::installed()) texture = ResourceManager::findInstalled<Texture>(false, u"fryingPan");
    animationPhase = effectRandom();
    if (texture && !texture->skins.empty()) {
        pSkin = texture->skins[0].get();
        bOwnsSkin = false;
        updateVisuals();
    }
}

void FryingPan::setup(PlayerInfo* owner, float radius, float speed, float offset) {
    rpcSetPlayerOwner(owner);
    FryingPanRpcSetup::call(this, radius, speed, offset);
    NetRole* role = NetRole::running();
    if (!role) return;
    spawnInto(
        new CollisionCircle(),
        [this](CollisionCircle* circle) { circle->setup(this, kCircleOffsetX, 0.0f, 0.0f, kCircleRadius); },
        [this](CollisionCircle* circle) { rpcAddCollisionCircle(circle); });
}

void FryingPan::local_setOrbit(float radius, float speed, float offset) {
    // Values from a peer that are not numbers leave the pan where it is.
    if (!std::isfinite(radius) || !std::isfinite(speed) || !std::isfinite(offset)) return;
    angularSpeed = speed;
    angleOffset = offset;
    orbitRadius = radius;
}

int32_t FryingPan::frameAt(float phase, int32_t frames) {
    if (frames <= 1) return 0;
    const float t = phase < 0.5f ? phase : 1.0f - phase;
    return std::clamp(int32_t(float(frames - 1) * 2.0f * t), 0, frames - 1);
}

void FryingPan::tick(double time, double dt) {
    angle = std::fmod(angle + angularSpeed * float(dt), kAngleTwoPi);
    if (angle < 0.0f) angle += kAngleTwoPi;

    const auto* owner = dynamic_cast<const PlayerInfo*>(playerOwner.getTarget());
    const auto* ship = owner ? dynamic_cast<const GameObject*>(owner->getShip()) : nullptr;
    if (ship) {
        const float a = angleOffset + angle;
        rotation.z = a - kAnglePi * 0.5f;
        updateVisuals();
        position = V3(ship->position.x + orbitRadius * std::cos(a), ship->position.y + orbitRadius * std::sin(a), 0.0f);
        updateVisuals();
    }

    {
        const RoleClientScope scope;
        NetRole* role = NetRole::running();
        if (!scope.isClient && role && role->isServer) {
            if (role->bNetTickDue && role->netTickCount % kAngleResyncTicks == 0) setAngle(angle);
            if (ship && !bDeleted) checkCrashCollisions();
        }
    }

    NetRole* role = NetRole::running();
    if (role && !role->isServer) {
        animationPhase = std::fmod(animationPhase + float(dt), 1.0f);
        const int32_t frames = texture ? int32_t(texture->skins.size()) : 0;
        const int32_t shown = frameAt(animationPhase, frames);
        if (frames > 0 && (shown != frame || pSkin != texture->skins[size_t(shown)].get())) {
            frame = shown;
            pSkin = texture->skins[size_t(shown)].get();
            bOwnsSkin = false;
            updateVisuals();
        }
    }
    GameObject::tick(time, dt);
}

void FryingPan::netSerializeState(Packet* packet) {
    GameObject::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(angularSpeed);
    packet->doHalf(angle);
    packet->doHalf(angleOffset);
    packet->doHalf(orbitRadius);
    if (packet->isWriting() || packet->hasError()) return;
    // Numbers from a peer: a pan that is not a number stands still at the ship.
    for (float* v : {&angularSpeed, &angle, &angleOffset, &orbitRadius})
        if (!std::isfinite(*v)) *v = 0.0f;
}

void FryingPan::netPostReplicate() {
    OwnedGameObject::netPostReplicate();
    if (GameController* game = PlayerInfo::runningGame()) getCollisionCircles(&game->playerCircles);
}

void FryingPan::onCrashCollision(CollisionCircle*, CollisionCircle*) {
    const RoleClientScope scope;
    if (!scope.isClient) bDeleted = true;
}

void FryingPan::setAngle(float value) { FryingPanRpcSetAngle::call(this, value); }

void FryingPan::local_setAngle(float value) {
    if (std::isfinite(value)) angle = value;
}
