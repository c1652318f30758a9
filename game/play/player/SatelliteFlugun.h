// The flugun satellite: 15 glops, one a second while held, at least 0.35 s apart; its body
// swells once a second while it fires.
#pragma once

#include <cstdint>

#include "interpolation/InterpolatedValue.h"
#include "fx/SoundSource.h"
#include "player/SatelliteArmed.h"
#include "render/Renderable.h"

class SatelliteFlugun : public SatelliteArmed {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kType = 2;
    static constexpr float kGlopSpeed = 256.0f;

    SatelliteFlugun();
    ~SatelliteFlugun() override;
    void tick(double time, double dt) override;
    void render() override;
    void netPostReplicate() override;

    void local_shoot(const RpcPosition& at, float angle) override;
    void local_fireStarted() override;
    void local_fireStopped() override;

    Texture* bodySheet = nullptr;
    Texture* ammoSheet = nullptr;
    SoundSource sourceA;
    Renderable gauge;
    float pulsePhase = 0.25f;
    int32_t bPulsing = 0;
};
