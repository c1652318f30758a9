// Laser outlets of kind 3.
#include "projectiles/outlets/OutletLaser3.h"

#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(OutletLaser3, OutletLaser, class_ids::OutletLaser3)

OutletLaser3::OutletLaser3() : OutletLaser(3, 400, 10.0f) {}
