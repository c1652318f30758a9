// The Laser Cannon's strength kind 3: damage 400, a band 10 units either side of its axis.
#pragma once

#include "projectiles/outlets/OutletLaser.h"

class OutletLaser3 : public OutletLaser {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    OutletLaser3();
};
