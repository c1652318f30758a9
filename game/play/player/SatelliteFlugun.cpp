// The flugun satellite.
#include "player/SatelliteFlugun.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "fx/GameResources.h"
#include "object/RoleServerScope.h"
#include "render/Texture.h"
#include "world/ClassIdsPlayer.h"

QOV_RUNTIME_CLASS_ID(SatelliteFlugun, SatelliteArmed, class_ids::SatelliteFlugun)

SatelliteFlugun::SatelliteFlugun() {
    satelliteType = kType;
    ammoCapacity = 15;
    spinUpTime = 0.0;
    autoFireInterval = 1.0;
    refireDelay = 0.35;
    bodySheet = findGameResource<Texture>(u"satelliteFlugun");
    ammoSheet = findGameResource<Texture>(u"satelliteFlugunAmmo");
    if (bodySheet && !bodySheet->skins.empty()) pSkin = bodySheet->skins[0].get();
    if (ammoSheet && !ammoSheet->skins.empty()) gauge.pSkin = ammoSheet->skins[0].get();
    gauge.bSkipVisibility = true;
}

SatelliteFlugun::~SatelliteFlugun() { sourceA.stop(0.25); }

void SatelliteFlugun::netPostReplicate() {
    SatelliteArmed::netPostReplicate();
    updateGauge(&gauge, ammoSheet);
}

void SatelliteFlugun::local_shoot(const RpcPosition& at, float angle) {
    SatelliteArmed::local_shoot(at, angle);
    makeProjectile(at.value, angle, 20.0f, 0.0f, kGlopSpeed);
    recoil(-8.0f, 2.0f);
    const RoleServerScope scope;
    if (scope.isServer) return;
    updateGauge(&gauge, ammoSheet);
    playSound(findGameResource<Sound>(u"satelliteFluGunFire"), at.value.x, at.value.y, 0.0f, -0.25f, 0.25f);
}

void SatelliteFlugun::local_fireStarted() {
    sourceA.play(findGameResource<Sound>(u"satelliteFluGunFireLoop"), position.x, position.y, position.z, 1.0f, 1.0f, 0.0);
    bPulsing = 1;
}

void SatelliteFlugun::local_fireStopped() {
    bPulsing = 0;
    sourceA.stop(0.25);
}

void SatelliteFlugun::tick(double time, double dt) {
    SatelliteArmed::tick(time, dt);
    const RoleServerScope scope;
    if (scope.isServer) return;
    const float step = static_cast<float>(dt);
    pulsePhase = bPulsing ? std::fmod(pulsePhase + step, 1.0f) : std::min(pulsePhase + step, 1.0f);
    const float g = pulsePhase < 0.5f ? pulsePhase : 1.0f - pulsePhase;
    const int32_t n = bodySheet ? static_cast<int32_t>(bodySheet->skins.size()) : 0;
    if (n > 0) {
        const int32_t frame = std::min(n - 1, static_cast<int32_t>(static_cast<float>(n) * 2.0f * g));
        setSkin(bodySheet->skins[static_cast<size_t>(frame)].get());
    }
    updateGauge(&gauge, ammoSheet);
    sourceA.setPosition(position.x, position.y, position.z);
}

void SatelliteFlugun::render() {
    SatelliteArmed::render();
    if (gauge.pSkin) gauge.render();
}
