// The Positron Stream's outlet: damage kind 16, the writhing positron strip (its width follows
// the power through the strip, not the outlet's scale), large "flare4:1" flares and orange
// glints where it hits.
#pragma once

#include "projectiles/outlets/OutletContinuous.h"

class OutletCrazyBeam : public OutletContinuous {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    OutletCrazyBeam();

    // Clients: the strip's width scale takes the power (after set-up and after a join).
    void netPostReplicate() override;
    void local_hitAt(CollisionCircle* circle, float x, float y, float z) override;
};
