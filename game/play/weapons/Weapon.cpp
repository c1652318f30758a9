// Weapons: the firing decision, the calls every side runs, the power level and the helpers
// the concrete weapons build their volleys with.
#include "weapons/Weapon.h"

#include <algorithm>
#include <cmath>

#include "base/Counting.h"
#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "core/Qov.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "persistence/ProfileData.h"
#include "projectiles/Bullet.h"
#include "projectiles/BulletFast.h"
#include "services/GameServices.h"
#include "weapons/WeaponHost.h"
#include "wire/Packet.h"
#include "world/ClassIdsWeapons.h"

QOV_RUNTIME_CLASS_ID(Weapon, GameObject, class_ids::Weapon)
QOV_RPC_CLASS(WeaponRpcFireAt, class_ids::WeaponRpcFireAt)
QOV_RPC_CLASS(WeaponRpcAttach, class_ids::WeaponRpcAttach)
QOV_RPC_CLASS(WeaponRpcSetPowerLevel, class_ids::WeaponRpcSetPowerLevel)

namespace {

int32_t weaponGameType() {
    NetRole* role = NetRole::running();
    return role ? role->gameType : NetRole::GAME_LOCAL;
}

// The paint job that raises the least power level of the one-computer games to 5.
constexpr int32_t kWhitePaint = ProfileData::UNLOCKABLESPACESHIP_WHITE;
constexpr int32_t kWhitePaintLevel = 5;

} // namespace

Weapon::Weapon() = default;

Weapon::~Weapon() = default;

GameController* Weapon::controller() { return GameController::current(); }

PlayerInfo* Weapon::playerInfo() const { return dynamic_cast<PlayerInfo*>(playerOwner.getTarget()); }

WeaponHost* Weapon::host() const {
    PlayerInfo* info = playerInfo();
    return info ? dynamic_cast<WeaponHost*>(info->getShip()) : nullptr;
}

Weapon* Weapon::createForPlayer(PlayerInfo* owner, int32_t type, int32_t level) {
    NetRole* role = NetRole::running();
    if (!role) return nullptr;
    Weapon* weapon = createByType(type);
    if (!weapon) return nullptr;
    spawnObject(weapon, [owner](Weapon* w) { w->rpcAttach(owner); });
    weapon->rpcSetPowerLevel(level);
    return weapon;
}

void Weapon::tick(double time, double dt) {
    {
        const RoleClientScope scope;
        if (!scope.isClient) {
            const bool wasFiring = bFiring;
            bFiring = false;
            bool shoot = false;
            float cost = heatPerShot;
            WeaponHost* ship = host();
            const PlayerInfo* info = playerInfo();
            if (ship && info && ship->canFireWeapon() && info->bFireHeld) {
                if (wasFiring) {
                    holdTime += dt;
                    bFiring = true;
                    shoot = holdTime >= autoFireInterval;
                } else if (time >= lastFireTime + refireDelay) {
                    // A new press fires at once, at half the cost; before the refire delay it
                    // waits while the button stays held.
                    bFiring = true;
                    holdTime = 0.0;
                    shoot = true;
                    cost = heatPerShot * 0.5f;
                }
            }
            if (wasFiring && !bFiring) onFireStop();
            if (!wasFiring && bFiring) onFireStart();
            if (shoot) {
                ship->sendHeatReserve(ship->weaponHeatReserve() - cost);
                fire();
                lastFireTime = time;
                holdTime = 0.0;
            }
            if (weaponGameType() == NetRole::GAME_LOCAL) {
                statsTimer += dt;
                if (statsTimer >= statsInterval) {
                    statsTimer = 0.0;
                    GameController* game = controller();
                    ProfileData* profile = gameServices().currentProfile();
                    if (game && profile && game->difficulty >= 0 && game->difficulty < ProfileData::DIFFICULTY_COUNT &&
                        game->wave >= 0 && game->wave < ProfileData::WAVE_COUNT) {
                        Stats& record = profile->waveStats[game->difficulty][game->wave];
                        // Seconds per weapon type in the extra counters, the frame-rate and
                        // power-level sums in the two extra totals.
                        if (isValidType(weaponType)) countUp(record.extraCounters[weaponType]);
                        record.playTime += 1.0;
                        record.extraTotal1 += qov ? qov->fps : 0.0;
                        record.extraTotal2 += double(powerLevel);
                    }
                }
            }
        }
    }
    GameObject::tick(time, dt);
}

void Weapon::netSerializeState(Packet* packet) {
    GameObject::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(powerLevel);
    float heat = heatPerShot;
    packet->doHalf(heat);
    if (bHasShotCounter) packet->doInt(shotCounter);
    if (packet->isWriting() || packet->hasError()) return;
    // A peer's heat cost is a part of the reserve or nothing.
    if (!std::isfinite(heat) || heat < 0.0f || heat > 1.0f) {
        packet->setError();
        return;
    }
    heatPerShot = heat;
}

void Weapon::fire() {
    WeaponHost* ship = host();
    GameObject* at = ship ? ship->hostObject() : nullptr;
    if (!at) return;
    fireAt(at->position.x, at->position.y, at->position.z, at->direction);
}

void Weapon::onFireStart() {}

void Weapon::onFireStop() {}

void Weapon::attach(PlayerInfo* owner) {
    rpcSetPlayerOwner(owner);
    rpcSetPowerLevel(0);
}

void Weapon::local_fire(float, float, float, float) {}

int32_t Weapon::volley(VolleyShot*, int32_t) const { return 0; }

void Weapon::setPowerLevel(int32_t level) {
    powerLevel = level;
    const RoleClientScope scope;
    if (scope.isClient) return;
    const int32_t kind = weaponGameType();
    GameController* game = controller();
    int32_t minimum = 0;
    if ((kind == NetRole::GAME_LOCAL || kind == NetRole::GAME_LOCAL2) && game && game->unlockables[kWhitePaint])
        minimum = kWhitePaintLevel;
    if (level > minimum && kind == NetRole::GAME_LOCAL)
        if (ProfileData* profile = gameServices().currentProfile()) profile->powerLevel = level;
}

void Weapon::fireAt(float x, float y, float z, float angle) {
    WeaponRpcFireAt::call(this, RpcPosition(V3(x, y, z)), angle);
}

void Weapon::rpcAttach(PlayerInfo* owner) { WeaponRpcAttach::call(this, owner); }

void Weapon::rpcSetPowerLevel(int32_t level) { WeaponRpcSetPowerLevel::call(this, level); }

void Weapon::local_fireAt(const RpcPosition& at, float angle) { local_fire(at.value.x, at.value.y, at.value.z, angle); }

V3 Weapon::volleyPoint(float x, float y, float z, float angle, float forward, float side) {
    const float c = std::cos(angle), s = std::sin(angle);
    return V3(x + forward * c - side * s, y + forward * s + side * c, z);
}

QovBase* Weapon::playerShotLayer() {
    GameController* game = controller();
    return game ? game->playerShotLayer : nullptr;
}

float Weapon::standardPitch(int32_t level) {
    return 0.5f * std::clamp(float(level) / 10.0f, 0.0f, 1.0f) - 0.25f;
}

void Weapon::playFireSound(Sound* sound, float x, float y, float z, float pitch) {
    playSound(sound, x, y, z, pitch, pitch);
}

void Weapon::fireFastBullet(BulletFast* bullet, float x, float y, float z, float angle, const VolleyShot& shot,
                            float speed) {
    const V3 at = volleyPoint(x, y, z, angle, shot.forward, shot.side);
    launchBullet(bullet,
                 [&](BulletFast* b) { b->construct(playerInfo(), at.x, at.y, at.z, angle + shot.angle, speed); });
}

void Weapon::addMuzzleFlare(BasicLink* flare) {
    if (!flare) return;
    if (!Bullet::effectsHere())
        flare->destroy();
    else
        Bullet::addEffect(flare);
}

void Weapon::kickShip(float amount, float second) {
    if (WeaponHost* ship = host()) ship->sendRecoil(amount, second);
}
