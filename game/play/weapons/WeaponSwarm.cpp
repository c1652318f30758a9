// The Photon Swarm's volleys.
#include "weapons/WeaponSwarm.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "fx/GameResources.h"
#include "net/NetRole.h"
#include "projectiles/BulletSwarm.h"
#include "wire/NetRandom.h"
#include "wire/Packet.h"
#include "world/ClassIdsWeapons.h"

QOV_RUNTIME_CLASS_ID(WeaponSwarm, Weapon, class_ids::WeaponSwarm)

WeaponSwarm::WeaponSwarm() {
    weaponType = 8;
    soundFire = findGameResource<Sound>(u"swarmWeaponSound");
}

void WeaponSwarm::setPowerLevel(int32_t level) {
    Weapon::setPowerLevel(level);
    const float p = std::clamp(float(powerLevel) / 10.0f, 0.0f, 1.0f);
    autoFireInterval = double(0.25f - 0.201f * p);
    heatPerShot = 0.1f - 0.07f * p;
}

void WeaponSwarm::local_fire(float x, float y, float z, float angle) {
    NetRole* role = NetRole::running();
    if (!role) return;
    NetRandom& random = role->random;
    PlayerInfo* owner = playerInfo();
    for (int32_t i = 0; i < kMissiles; ++i) {
        const V3 at = volleyPoint(x, y, z, angle, -20.0f, 40.0f * float(i) / 3.0f - 20.0f);
        BulletSwarm* missile = powerLevel < 20 ? static_cast<BulletSwarm*>(new BulletSwarm0())
                                               : static_cast<BulletSwarm*>(new BulletSwarm1());
        spawnLayered(
            playerShotLayer(), missile,
            [&](BulletSwarm* m) { m->construct(owner, at.x, at.y, at.z, angle, kMissileSpeed); },
            [&](BulletSwarm* m) {
                // The path in the launch frame (forward, side): each swing is drawn just before
                // its vertex is sent, so the draws interleave with the vertices as on every side.
                m->addPathVertex(0.0f, 0.0f, 75.0f, 0.0f);
                for (int32_t k = 1; k <= 3; ++k) {
                    const float swing = random.getF(200.0f) - 100.0f;
                    m->addPathVertex(200.0f * float(k), swing, 75.0f, 0.0f);
                }
            });
    }
    kickShip(-16.0f, 4.0f);
    const float p = standardPitch(powerLevel);
    playSound(soundFire, x, y, z, p - 0.05f, p + 0.05f);
}

void WeaponSwarm::netSerializeState(Packet* packet) {
    Weapon::netSerializeState(packet);
    if (packet->hasError()) return;
    float interval = float(autoFireInterval);
    float refire = float(refireDelay);
    packet->doFloat(interval);
    packet->doFloat(refire);
    if (packet->isWriting() || packet->hasError()) return;
    // A peer's timing that is not a number, or beyond any level's, marks the state bad.
    if (!std::isfinite(interval) || !std::isfinite(refire) || interval < 0.0f || interval > 1.0f || refire < 0.0f ||
        refire > 1.0f) {
        packet->setError();
        return;
    }
    autoFireInterval = double(interval);
    refireDelay = double(refire);
}
