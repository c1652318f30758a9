// The microgun satellite.
#include "player/SatelliteMicrogun.h"

#include "audio/Sound.h"
#include "base/Counting.h"
#include "base/SharedRandom.h"
#include "controller/GameController.h"
#include "fx/GameResources.h"
#include "object/RoleServerScope.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "wire/Packet.h"
#include "world/ClassIdsPlayer.h"

QOV_RUNTIME_CLASS_ID(SatelliteMicrogun, SatelliteArmed, class_ids::SatelliteMicrogun)

SatelliteMicrogun::SatelliteMicrogun() {
    satelliteType = kType;
    ammoCapacity = 125;
    spinUpTime = 0.75;
    autoFireInterval = 0.095;
    refireDelay = 0.1;
    bodySheet = findGameResource<Texture>(u"satelliteMicrogun");
    ammoSheet = findGameResource<Texture>(u"satelliteMicrogunAmmo");
    if (bodySheet && !bodySheet->skins.empty()) pSkin = bodySheet->skins[0].get();
    if (ammoSheet && !ammoSheet->skins.empty()) gauge.pSkin = ammoSheet->skins[0].get();
    muzzleFlash.pSkin = findGameResource<Quad>(u"satelliteMicrogunMuzzle:0");
    gauge.bSkipVisibility = muzzleFlash.bSkipVisibility = true;
}

SatelliteMicrogun::~SatelliteMicrogun() {
    sourceA.stop(0.25);
    sourceB.stop(0.25);
}

int32_t SatelliteMicrogun::barrelSide(int32_t counter) {
    switch (counter & 3) {
    case 0: return -1;
    case 2: return 1;
    default: return 0;
    }
}

void SatelliteMicrogun::netSerializeState(Packet* packet) {
    SatelliteArmed::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(shotCounter);
}

void SatelliteMicrogun::netPostReplicate() {
    SatelliteArmed::netPostReplicate();
    updateGauge(&gauge, ammoSheet);
}

void SatelliteMicrogun::local_shoot(const RpcPosition& at, float angle) {
    SatelliteArmed::local_shoot(at, angle);
    const float k = static_cast<float>(barrelSide(shotCounter));
    makeProjectile(at.value, angle, 10.0f, 4.0f * k, kBulletSpeed);
    recoil(-8.0f, 4.0f);
    shotCounter = nextInCycle(shotCounter);
    const RoleServerScope scope;
    if (scope.isServer) return;
    updateGauge(&gauge, ammoSheet);
    muzzleFlash.position = V3(20.0f, 4.0f * k, 0.0f);
    muzzleFlash.updateVisuals();
    flash.setValue(0.75f + 0.5f * sharedRandomUnit());
    flash.setTarget(0.0f, 10.0f);
}

void SatelliteMicrogun::local_triggerPressed() {
    spinState = 1;
    sourceB.play(findGameResource<Sound>(u"satelliteMicrogunSpinUp"), position.x, position.y, position.z, 1.0f, 1.0f, 0.0);
    framePeriod.setTarget(0.025f, 0.0f);
}

void SatelliteMicrogun::local_triggerReleased() {
    // A release before the first shot stops the spin at once.
    if (spinState == 1) spinState = 0;
    sourceB.stop(0.25);
}

void SatelliteMicrogun::local_fireStarted() {
    sourceA.play(findGameResource<Sound>(u"satelliteMicrogunFireLoop"), position.x, position.y, position.z, 1.0f, 1.0f, 0.0);
    spinState = 2;
}

void SatelliteMicrogun::local_fireStopped() {
    spinState = 3;
    framePeriod.setTarget(0.1f, 0.0f);
    sourceA.stop(0.25);
    playSound(findGameResource<Sound>(u"satelliteMicrogunSpinDown"), position.x, position.y, position.z, 0.0f, 0.0f);
}

void SatelliteMicrogun::tick(double time, double dt) {
    SatelliteArmed::tick(time, dt);
    const RoleServerScope scope;
    if (scope.isServer) return;
    if (spinState != 0) {
        framePeriod.tick(time, dt);
        frameTimer += dt;
        if (frameTimer >= currentFramePeriod) {
            frameTimer = 0.0;
            const int32_t n = bodySheet ? static_cast<int32_t>(bodySheet->skins.size()) : 0;
            frameIndex = n > 0 ? (frameIndex + 1) % n : 0;
            currentFramePeriod = framePeriod.value;
            if (spinState == 3 && framePeriod.progress >= 1.0f) spinState = 0;
            if (n > 0) setSkin(bodySheet->skins[static_cast<size_t>(frameIndex)].get());
        }
    }
    if (flash.value > 0.0f) {
        const float v = flash.value;
        const float alpha = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        muzzleFlash.color = (static_cast<uint32_t>(255.0f * alpha) << 24) | 0x00FFFFFFu;
        muzzleFlash.setScaleXY(v);
        // The flash sits at its own place on the body: no transform before the body's.
        static constexpr Matrix4 kNoTransform = Matrix4::identity();
        muzzleFlash.setPreXform(&kNoTransform);
        muzzleFlash.setPostXform(&xform);
        flash.tick(time, dt);
    }
    updateGauge(&gauge, ammoSheet);
    sourceA.setPosition(position.x, position.y, position.z);
}

void SatelliteMicrogun::render() {
    if (flash.value > 0.0f && muzzleFlash.pSkin) muzzleFlash.render();
    SatelliteArmed::render();
    if (gauge.pSkin) gauge.render();
}
