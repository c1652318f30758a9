// The Lightning Fryer's outlet: damage kind 4, the jittering lightning arc (as wide as the
// power), small flares and white glints where it hits.
#pragma once

#include "projectiles/outlets/OutletContinuous.h"

class OutletLightning : public OutletContinuous {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    OutletLightning();

    void local_hitAt(CollisionCircle* circle, float x, float y, float z) override;
};
