// The ship's missile and mine.
#include "player/SuperWeapon.h"

#include <cmath>

#include "audio/Sound.h"
#include "base/Counting.h"
#include "controller/GameController.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "fx/GameResources.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "player/PlayerObject.h"
#include "render/Texture.h"
#include "wire/Packet.h"
#include "world/ClassIdsPlayer.h"

QOV_RUNTIME_CLASS_ID(SuperWeapon, GameObject, class_ids::SuperWeapon)
QOV_RPC_CLASS(SuperWeaponRpcConstruct, class_ids::SuperWeaponRpcConstruct)
QOV_RPC_CLASS(SuperWeaponRpcExplode, class_ids::SuperWeaponRpcExplode)

SuperWeapon::SuperWeapon() {
    if (auto* texture = findGameResource<Texture>(u"superMissile"); texture && !texture->skins.empty()) {
        pSkin = texture->skins[0].get();
        bOwnsSkin = false;
    }
    soundLaunch = findGameResource<Sound>(u"missileLaunch");
    soundMine = findGameResource<Sound>(u"superMine");
    soundExplosion = findGameResource<Sound>(u"explosionMissile");
}

SuperWeapon* SuperWeapon::launch(PlayerObject* ship, bool mine) {
    NetRole* role = NetRole::running();
    GameController* game = PlayerInfo::runningGame();
    PlayerInfo* owner = ship ? ship->player() : nullptr;
    const RoleClientScope scope;
    if (!role || scope.isClient || !owner || !game || !game->playerShotLayer) return nullptr;
    return spawnLayered(game->playerShotLayer, new SuperWeapon(), [&](SuperWeapon* weapon) {
        const V3 from = ship->referencePoint();
        weapon->construct(owner, from.x, from.y, ship->direction, mine);
    });
}

void SuperWeapon::construct(PlayerInfo* owner, float x, float y, float angle, bool mine) {
    SuperWeaponRpcConstruct::call(this, owner, x, y, angle, mine);
}

void SuperWeapon::local_construct(PlayerInfo* owner, float x, float y, float angle, bool mine) {
    local_setPlayerOwner(owner);
    bMine = mine;
    position = V3(x, y, 0.0f);
    direction = std::isfinite(angle) ? angle : 0.0f;
    directionVector = V3(std::cos(direction), std::sin(direction), 0.0f);
    rotation.z = direction;
    speed = mine ? 0.0f : kMissileSpeed;
    age = 0.0;
    updateVisuals();
    if (GameController* game = PlayerInfo::runningGame()) countUp(game->waveStats.missilesUsed);
    playSound(mine ? soundMine : soundLaunch, x, y, 0.0f, 0.0f, 0.0f);
}

void SuperWeapon::tick(double time, double dt) {
    age += dt;
    if (bMine) {
        rotation.z += kMineTurnRate * float(dt);
    } else {
        speed += kMissileAcceleration * float(dt);
        position.x += directionVector.x * speed * float(dt);
        position.y += directionVector.y * speed * float(dt);
    }
    updateVisuals();
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bExploded && age >= (bMine ? kMineFuse : kMissileFuse)) explode();
    }
    GameObject::tick(time, dt);
}

void SuperWeapon::explode() {
    bExploded = true;
    if (GameController* game = PlayerInfo::runningGame())
        game->damageAllEnemies(this, kDamage, 0, position.x, position.y, 0.0f);
    exploded(position.x, position.y);
    bDeleted = true;
}

void SuperWeapon::exploded(float x, float y) { SuperWeaponRpcExplode::call(this, x, y); }

void SuperWeapon::local_exploded(float x, float y) { playSound(soundExplosion, x, y, 0.0f, 0.0f, 0.0f); }

void SuperWeapon::netSerializeState(Packet* packet) {
    GameObject::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doBool(bMine);
    packet->doHalf(speed);
    packet->doDouble(age);
    if (packet->isWriting() || packet->hasError()) return;
    if (!std::isfinite(speed)) speed = 0.0f;
    if (!std::isfinite(age)) age = 0.0;
}
