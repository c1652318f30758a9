// The Hypergun's streaks.
#include "projectiles/BulletHyperGun.h"

#include "effects/FlickerSprite.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletHyperGun, BulletFast, class_ids::BulletHyperGun)
QOV_RUNTIME_CLASS_ID(BulletHyperGun0, BulletHyperGun, class_ids::BulletHyperGun0)
QOV_RUNTIME_CLASS_ID(BulletHyperGun1, BulletHyperGun, class_ids::BulletHyperGun1)

BulletHyperGun::BulletHyperGun() { damageKind = 8; }

BulletHyperGun0::BulletHyperGun0() {
    setSprite(u"bulletHyperGun:0");
    hitDamage = 90;
}

BulletHyperGun1::BulletHyperGun1() {
    setSprite(u"bulletHyperGun:1");
    hitDamage = 150;
}

void BulletHyperGun::local_hitAt(CollisionCircle* circle, float x, float y, float z) {
    Bullet::local_hitAt(circle, x, y, z);
    if (!effectsHere() || detailSetting() < 1) return;
    addEffect(makeFlicker(u"flareMy:2", x, y, z, 0xFFFFFFFFu, 1.0f, 8.0));
}
