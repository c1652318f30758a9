// The Laser Cannon's strength kind 2: damage 300, a band 8 units either side of its axis.
#pragma once

#include "projectiles/outlets/OutletLaser.h"

class OutletLaser2 : public OutletLaser {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    OutletLaser2();
};
