// The Laser Cannon's strength kind 1: damage 200, a band 6 units either side of its axis.
#pragma once

#include "projectiles/outlets/OutletLaser.h"

class OutletLaser1 : public OutletLaser {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    OutletLaser1();
};
