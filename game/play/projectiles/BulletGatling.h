// The Vulcan Chaingun's streaks in three weights: BulletGatling (70), BulletGatling1 (90) and
// BulletGatling2 (120), drawn thinner or thicker; each shows a small white flare where it hits.
#pragma once

#include "projectiles/BulletFast.h"

class BulletGatling : public BulletFast {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletGatling();
    // The damage, then (clients, detail 1 or more) the flare.
    void local_hitAt(CollisionCircle* circle, float x, float y, float z) override;
};

class BulletGatling1 : public BulletGatling {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletGatling1();
};

class BulletGatling2 : public BulletGatling {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletGatling2();
};
