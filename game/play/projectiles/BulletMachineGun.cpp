// Railgun bolts, the microgun's bullet and the thick laser.
#include "projectiles/BulletMachineGun.h"

#include <cmath>

#include "effects/FlickerSprite.h"
#include "fx/particles/DebrisEmitterParticles.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletMachineGun, BulletFast, class_ids::BulletMachineGun)
QOV_RUNTIME_CLASS_ID(BulletMachineGun0, BulletMachineGun, class_ids::BulletMachineGun0)
QOV_RUNTIME_CLASS_ID(BulletMachineGun1, BulletMachineGun, class_ids::BulletMachineGun1)
QOV_RUNTIME_CLASS_ID(BulletMachineGun2, BulletMachineGun, class_ids::BulletMachineGun2)
QOV_RUNTIME_CLASS_ID(BulletMicrogun, BulletFast, class_ids::BulletMicrogun)
QOV_RUNTIME_CLASS_ID(BulletThickLaser, BulletFast, class_ids::BulletThickLaser)

BulletMachineGun::BulletMachineGun() { damageKind = 64; }

BulletMachineGun0::BulletMachineGun0() {
    setSprite(u"bulletMachineGun:0");
    hitDamage = 70;
    flareScale = 0.75f;
}

BulletMachineGun1::BulletMachineGun1() {
    setSprite(u"bulletMachineGun:1");
    hitDamage = 100;
    flareScale = 1.0f;
}

BulletMachineGun2::BulletMachineGun2() {
    setSprite(u"bulletMachineGun:2");
    hitDamage = 150;
    flareScale = 1.25f;
}

void BulletMachineGun::local_hitAt(CollisionCircle* circle, float x, float y, float z) {
    Bullet::local_hitAt(circle, x, y, z);
    if (!effectsHere() || detailSetting() < 1) return;
    addEffect(makeFlicker(u"flareMy:0", x, y, z, 0xFFFFFF80u, flareScale, 8.0));
}

BulletMicrogun::BulletMicrogun() {
    setSprite(u"satelliteMicrogunBullet:0");
    damageKind = 64;
    hitDamage = 300;
}

void BulletMicrogun::local_hitAt(CollisionCircle* circle, float x, float y, float z) {
    Bullet::local_hitAt(circle, x, y, z);
    if (!effectsHere() || detailSetting() < 1) return;
    addEffect(FlickerSprite::FlickerSpriteFlare(x, y, z, 0xFFFFFF80u, 1.0f, 8.0));
    // Away from the centre of the circle that was hit.
    const float away = circle ? std::atan2(y - circle->position.y, x - circle->position.x) : direction;
    if (Skin* spark = findSkin(u"sparkB:0"))
        addEffect(new DebrisEmitterParticles(spark, 4, x, y, z, away, 0.785398f, 10.0f, 200.0f, 0.5f, 1.0f, 8.0));
}

BulletThickLaser::BulletThickLaser() {
    setSprite(u"thickLaserRed:0");
    beamWidth = 32.0f;
    bulletScale = 3.0f;
}

void BulletThickLaser::local_hitAt(CollisionCircle* circle, float x, float y, float z) {
    Bullet::local_hitAt(circle, x, y, z);
    if (!effectsHere()) return;
    addEffect(makeFlicker(u"flareMy:1", x, y, z, 0xFFFFFFFFu, bulletScale * 3.0f, 0.75));
}
