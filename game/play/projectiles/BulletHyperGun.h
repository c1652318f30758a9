// The Hypergun's streaks: BulletHyperGun0 (90) and the heavier BulletHyperGun1 (150), each
// with its own sprite and a white flash where it hits. The base kind has no sprite of its own.
#pragma once

#include "projectiles/BulletFast.h"

class BulletHyperGun : public BulletFast {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletHyperGun();
    // The damage, then (clients, detail 1 or more) the flash.
    void local_hitAt(CollisionCircle* circle, float x, float y, float z) override;
};

class BulletHyperGun0 : public BulletHyperGun {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletHyperGun0();
};

class BulletHyperGun1 : public BulletHyperGun {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletHyperGun1();
};
