// Outlets: bullets that stay through their hits and count no shots.
#include "projectiles/outlets/Outlet.h"

// Never made on its own, so registered without a factory (under its name's hash).
QOV_RUNTIME_CLASS(Outlet, Bullet, nullptr)

Outlet::Outlet() {
    bDestroyOnHit = false;
    bCountsAsShot = false;
}
