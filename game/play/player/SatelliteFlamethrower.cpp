// The flamethrower satellite.
#include "player/SatelliteFlamethrower.h"

#include <cmath>

#include "audio/Sound.h"
#include "base/Counting.h"
#include "controller/GameController.h"
#include "fx/GameResources.h"
#include "fx/particles/FlamePuff.h"
#include "object/RoleServerScope.h"
#include "persistence/GameConfigurationRecord.h"
#include "render/Texture.h"
#include "services/GameServices.h"
#include "wire/Packet.h"
#include "world/ClassIdsPlayer.h"

QOV_RUNTIME_CLASS_ID(SatelliteFlamethrower, SatelliteArmed, class_ids::SatelliteFlamethrower)

SatelliteFlamethrower::SatelliteFlamethrower() {
    satelliteType = kType;
    ammoCapacity = 100;
    spinUpTime = 0.25;
    autoFireInterval = 0.095;
    refireDelay = 0.1;
    bodySheet = findGameResource<Texture>(u"satelliteFlamethrower");
    ammoSheet = findGameResource<Texture>(u"satelliteFlamethrowerAmmo");
    if (bodySheet && !bodySheet->skins.empty()) pSkin = bodySheet->skins[0].get();
    if (ammoSheet && !ammoSheet->skins.empty()) gauge.pSkin = ammoSheet->skins[0].get();
    gauge.bSkipVisibility = true;
    const GameConfigurationRecord* config = gameServices().configuration();
    flamePeriod = config && config->detailLevel == 0 ? 0.05 : 0.025;
}

SatelliteFlamethrower::~SatelliteFlamethrower() {
    sourceA.stop(0.25);
    sourceB.stop(0.25);
}

void SatelliteFlamethrower::netSerializeState(Packet* packet) {
    SatelliteArmed::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(flameCounter);
}

void SatelliteFlamethrower::netPostReplicate() {
    SatelliteArmed::netPostReplicate();
    updateGauge(&gauge, ammoSheet);
}

void SatelliteFlamethrower::local_shoot(const RpcPosition& at, float angle) {
    SatelliteArmed::local_shoot(at, angle);
    const float sway = angle + 0.05f * std::cos(static_cast<float>(flameCounter));
    makeProjectile(at.value, sway, 0.0f, 0.0f, 0.0f);
    recoil(-2.0f, 4.0f);
    flameCounter = nextInCycle(flameCounter);
    const RoleServerScope scope;
    if (!scope.isServer) updateGauge(&gauge, ammoSheet);
}

void SatelliteFlamethrower::local_triggerPressed() {
    playSound(findGameResource<Sound>(u"satelliteFlamethrowerFire"), position.x, position.y, position.z, -0.1f, 0.1f);
}

void SatelliteFlamethrower::local_fireStarted() {
    sourceA.play(findGameResource<Sound>(u"satelliteFlamethrowerFireLoop"), position.x, position.y, position.z, 1.0f, 1.0f,
                 0.0);
    bFlaming = 1;
}

void SatelliteFlamethrower::local_fireStopped() {
    bFlaming = 0;
    sourceA.stop(0.5);
}

void SatelliteFlamethrower::tick(double time, double dt) {
    SatelliteArmed::tick(time, dt);
    const RoleServerScope scope;
    if (scope.isServer) return;
    if (bFlaming) {
        frameTimer += dt;
        if (frameTimer >= framePeriodSeconds) {
            frameTimer = 0.0;
            const int32_t n = bodySheet ? static_cast<int32_t>(bodySheet->skins.size()) : 0;
            frameIndex = n > 0 ? (frameIndex + 1) % n : 0;
            if (n > 0) setSkin(bodySheet->skins[static_cast<size_t>(frameIndex)].get());
        }
        flameTimer += dt;
        GameController* game = GameController::current();
        if (flameTimer >= flamePeriod && game && game->impactLayer) {
            flameTimer = 0.0;
            const float c = std::cos(direction), s = std::sin(direction);
            const float heading = direction + 0.05f * std::cos(static_cast<float>(flameCounter));
            game->impactLayer->addChild(new FlamePuff(position.x + 20.0f * c, position.y + 20.0f * s, 0.0f, 300.0f, 350.0f,
                                                     heading, 0.09817477f, 0.75, 1.25, 1.0, 1.5));
        }
    }
    updateGauge(&gauge, ammoSheet);
    sourceA.setPosition(position.x, position.y, position.z);
}

void SatelliteFlamethrower::render() {
    SatelliteArmed::render();
    if (gauge.pSkin) gauge.render();
}
