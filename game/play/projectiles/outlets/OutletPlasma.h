// The Plasma Rifle's outlet: damage kind 8, the smooth plasma arc (as wide as the power, its
// texture noisy while on a target), small flares and magenta glints where it hits.
#pragma once

#include "projectiles/outlets/OutletContinuous.h"

class OutletPlasma : public OutletContinuous {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    OutletPlasma();

    void local_hitAt(CollisionCircle* circle, float x, float y, float z) override;
};
