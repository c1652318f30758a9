// Laser outlets of kind 2.
#include "projectiles/outlets/OutletLaser2.h"

#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(OutletLaser2, OutletLaser, class_ids::OutletLaser2)

OutletLaser2::OutletLaser2() : OutletLaser(2, 300, 8.0f) {}
