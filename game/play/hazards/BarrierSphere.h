// The spherical barrier: three frames of "barrierSphere" show its stages, and each new stage
// throws sparks and metal debris.
#pragma once

#include "hazards/BarrierStaged.h"

class BarrierSphere final : public BarrierStaged {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    BarrierSphere();

    // Display sides: sparks, debris and a metal clang.
    void onDamageStageChanged() override;

protected:
    int32_t circles(Circle (&out)[3]) const override;
};
