// The flamethrower satellite: 100 flames after a 0.25 s spin-up, one every 0.095 s,
// swaying a little; its nozzle flickers and puffs fire while it burns.
#pragma once

#include <cstdint>

#include "interpolation/InterpolatedValue.h"
#include "fx/SoundSource.h"
#include "player/SatelliteArmed.h"
#include "render/Renderable.h"

class SatelliteFlamethrower : public SatelliteArmed {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kType = 1;

    SatelliteFlamethrower();
    ~SatelliteFlamethrower() override;
    void tick(double time, double dt) override;
    void render() override;
    // After the armed satellite's: the flame counter.
    void netSerializeState(Packet* packet) override;
    void netPostReplicate() override;

    void local_shoot(const RpcPosition& at, float angle) override;
    void local_triggerPressed() override;
    void local_fireStarted() override;
    void local_fireStopped() override;

    Texture* bodySheet = nullptr;
    Texture* ammoSheet = nullptr;
    SoundSource sourceA, sourceB;
    Renderable gauge;
    double frameTimer = 0.0;
    double framePeriodSeconds = 0.025;
    double flameTimer = 0.0;
    double flamePeriod = 0.025;
    int32_t frameIndex = 0;
    int32_t bFlaming = 0;
    int32_t flameCounter = 0;
};
