// Barriers without lights whose own frames show the damage stage (one frame of a sheet per
// stage from a first frame on).
#pragma once

#include <cstdint>

#include "hazards/BarrierBase.h"

class Texture;

class BarrierStaged : public BarrierBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Three stages.
    BarrierStaged();

    // Frame firstFrame + stage of the sheet (bent when set).
    void updateDamageLook() override;

    // Call on every side (the class's own copy of the set-up call); the body is the
    // barriers' (named here so that the call reaches only this family).
    void local_setup(QovBase* link, float healthFactor, float scale, float bend, float angleOffset) override {
        BarrierBase::local_setup(link, healthFactor, scale, bend, angleOffset);
    }
    void setup(QovBase* link, float healthFactor, float scale, float bend, float angleOffset);

    int32_t firstFrame = 0;
    Texture* stageSheet = nullptr;

protected:
    int32_t circles(Circle (&)[3]) const override { return 0; }
    void explode(float s) override;
};

QOV_DECLARE_RPC(BarrierStagedRpcSetup, &BarrierStaged::local_setup, RPC::BOTH_SIDES);
