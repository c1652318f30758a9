// The Corn Shotgun's pellets.
#include "projectiles/BulletCorn.h"

#include <cmath>

#include "effects/EffectRandom.h"
#include "fx/particles/DebrisEmitterParticles.h"
#include "fx/particles/GravityParticle.h"
#include "math/Angles.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletCorn, BulletFast, class_ids::BulletCorn)
QOV_RUNTIME_CLASS_ID(BulletCorn0, BulletCorn, class_ids::BulletCorn0)

BulletCorn::BulletCorn() {
    damageKind = 128;
    impact = 3.0f;
    kernel.pSkin = findSkin(u"bulletCorn:1");
    kernel.rotation.z = effectRandom() * kAngleTwoPi;
}

BulletCorn0::BulletCorn0() {
    setSprite(u"bulletCorn:0");
    hitDamage = 400;
}

void BulletCorn::tick(double time, double dt) {
    BulletFast::tick(time, dt);
    kernel.position = position;
    kernel.updateVisuals();
}

void BulletCorn::render() {
    BulletFast::render();
    if (!bKernelHidden && kernel.pSkin) kernel.render();
}

void BulletCorn::local_hitAt(CollisionCircle* circle, float x, float y, float z) {
    Bullet::local_hitAt(circle, x, y, z);
    bKernelHidden = true;
    if (!effectsHere() || !circle) return;
    const float a = std::atan2(y - circle->position.y, x - circle->position.x);
    if (detailSetting() >= 1)
        if (Skin* spark = findSkin(u"sparkB:0"))
            addEffect(new DebrisEmitterParticles(spark, 2, x, y, z, a, kAnglePi, 10.0f, 50.0f, 0.25f, 0.5f, 8.0));
    if (kernel.pSkin)
        addEffect(new GravityParticle(kernel.pSkin, x, y, z, a, 5.0f + 95.0f * effectRandom(), 1.0f, 2.0, 0.0));
}
