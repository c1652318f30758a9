// Laser outlets of kind 1.
#include "projectiles/outlets/OutletLaser1.h"

#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(OutletLaser1, OutletLaser, class_ids::OutletLaser1)

OutletLaser1::OutletLaser1() : OutletLaser(1, 200, 6.0f) {}
