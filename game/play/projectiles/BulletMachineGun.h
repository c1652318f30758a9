// The Boron Railgun's bolts (BulletMachineGun0, 1 and 2: 70, 100 and 150 damage, a hit flash
// growing with the weight), the microgun satellite's bullet and the thick red laser: streaks
// that differ from the plain one only in their values and in what a hit shows.
#pragma once

#include "projectiles/BulletFast.h"

class BulletMachineGun : public BulletFast {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletMachineGun();
    // The damage, then (clients, detail 1 or more) a pale flash of the flare scale.
    void local_hitAt(CollisionCircle* circle, float x, float y, float z) override;

    float flareScale = 1.0f;
};

class BulletMachineGun0 : public BulletMachineGun {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletMachineGun0();
};

class BulletMachineGun1 : public BulletMachineGun {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletMachineGun1();
};

class BulletMachineGun2 : public BulletMachineGun {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletMachineGun2();
};

// The microgun satellite's bullet (300): a flare and sparks thrown away from the hit circle.
class BulletMicrogun : public BulletFast {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletMicrogun();
    void local_hitAt(CollisionCircle* circle, float x, float y, float z) override;
};

// The thick red laser, three times the size; its slow flash shows at every detail setting.
// Nothing in the game fires it: it exists for the network's creation command.
class BulletThickLaser : public BulletFast {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletThickLaser();
    void local_hitAt(CollisionCircle* circle, float x, float y, float z) override;
};
