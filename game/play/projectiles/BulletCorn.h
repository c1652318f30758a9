// The Corn Shotgun's pellet: a fast streak with a corn kernel at its tip. The kernel goes at
// the first hit (on every side) and, where the game is shown, falls off the target while the
// streak runs on into it as every fast bullet does. BulletCorn0 is the pellet the gun fires.
#pragma once

#include "projectiles/BulletFast.h"
#include "render/Renderable.h"

class BulletCorn : public BulletFast {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    BulletCorn();

    // The streak's flight, then the kernel follows it.
    void tick(double time, double dt) override;
    // The streak, then the kernel until the first hit.
    void render() override;
    // The damage and the kernel gone; where shown, sparks (detail 1 or more) and the kernel
    // falling away from the circle's centre.
    void local_hitAt(CollisionCircle* circle, float x, float y, float z) override;

    Renderable kernel;
    bool bKernelHidden = false;
};

class BulletCorn0 : public BulletCorn {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletCorn0();
};
