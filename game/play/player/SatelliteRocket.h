// The rocket satellite: three rockets, one per press, at least 3 s apart; the rockets left
// are shown moving up one place after each shot.
#pragma once

#include <cstdint>

#include "interpolation/InterpolatedValue.h"
#include "fx/SoundSource.h"
#include "player/SatelliteArmed.h"
#include "render/Renderable.h"

class SatelliteRocket : public SatelliteArmed {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kType = 3;
    static constexpr float kRocketSpeed = 100.0f;

    SatelliteRocket();
    ~SatelliteRocket() override;
    void tick(double time, double dt) override;
    void render() override;

    void local_shoot(const RpcPosition& at, float angle) override;

    Renderable rockets[3];
    InterpolatedValue reload{1.0f, 0.33f, 1, true, false};
};
