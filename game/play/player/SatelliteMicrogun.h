// The microgun satellite: 125 fast bullets after a 0.75 s spin-up, one every 0.095 s, the
// barrels alternating sides; its body spins up and down with the fire.
#pragma once

#include <cstdint>

#include "interpolation/InterpolatedValue.h"
#include "fx/SoundSource.h"
#include "player/SatelliteArmed.h"
#include "render/Renderable.h"

class SatelliteMicrogun : public SatelliteArmed {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kType = 0;
    static constexpr float kBulletSpeed = 3000.0f;

    SatelliteMicrogun();
    ~SatelliteMicrogun() override;
    void tick(double time, double dt) override;
    void render() override;
    // After the armed satellite's: the shot counter.
    void netSerializeState(Packet* packet) override;
    void netPostReplicate() override;
    // The barrel side of a shot: -1, 0, +1, 0 by the shot counter.
    static int32_t barrelSide(int32_t shotCounter);

    void local_shoot(const RpcPosition& at, float angle) override;
    void local_triggerPressed() override;
    void local_triggerReleased() override;
    void local_fireStarted() override;
    void local_fireStopped() override;

    Texture* bodySheet = nullptr;
    Texture* ammoSheet = nullptr;
    SoundSource sourceA, sourceB;
    Renderable gauge;
    Renderable muzzleFlash;
    InterpolatedValue framePeriod{0.025f, 1.0f, 1, true, false};
    InterpolatedValue flash{0.0f, 10.0f, 2, true, false};
    double frameTimer = 0.0;
    double currentFramePeriod = 0.001;
    int32_t frameIndex = 0;
    int32_t spinState = 0;
    int32_t shotCounter = 0;
};
