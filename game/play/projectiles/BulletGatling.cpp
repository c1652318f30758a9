// The chaingun's streaks.
#include "projectiles/BulletGatling.h"

#include "effects/FlickerSprite.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletGatling, BulletFast, class_ids::BulletGatling)
QOV_RUNTIME_CLASS_ID(BulletGatling1, BulletGatling, class_ids::BulletGatling1)
QOV_RUNTIME_CLASS_ID(BulletGatling2, BulletGatling, class_ids::BulletGatling2)

BulletGatling::BulletGatling() {
    setSprite(u"bulletGatling:0");
    hitDamage = 70;
    damageKind = 2;
    widthFactor = 0.5f;
    bClipBack = false;
}

BulletGatling1::BulletGatling1() {
    hitDamage = 90;
    widthFactor = 0.85f;
}

BulletGatling2::BulletGatling2() {
    hitDamage = 120;
    widthFactor = 1.0f;
}

void BulletGatling::local_hitAt(CollisionCircle* circle, float x, float y, float z) {
    Bullet::local_hitAt(circle, x, y, z);
    if (!effectsHere() || detailSetting() < 1) return;
    addEffect(FlickerSprite::FlickerSpriteFlare(x, y, z, 0xFFFFFFFFu, 1.0f, 6.0));
}
