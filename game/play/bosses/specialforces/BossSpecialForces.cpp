// The special-forces chicken's body.
#include "bosses/specialforces/BossSpecialForces.h"

#include "bosses/SpecialChickenLooks.h"
#include "controller/GameController.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "hazards/HazardSupport.h"
#include "math/Angles.h"
#include "object/RoleServerScope.h"
#include "render/Texture.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(BossSpecialForces, Enemy, class_ids::BossSpecialForces)

BossSpecialForces::BossSpecialForces() {
    using namespace special_chicken;
    headFrames = findGameResource<Texture>(u"specialForcesHead");
    resistedDamageTypes = kResisted;
    vulnerableDamageTypes = kFavoured;
    dropPrizeAndFoods(1);
    showSkin(body, findGameResource<Skin>(u"specialForcesBody:0"));
    Skin* arm = findGameResource<Skin>(u"specialForcesLimbs:2");
    for (Renderable& a : arms) makeArm(a, arm);
    arms[1].scale = V3(-1.0f, 1.0f, 1.0f);
    arms[1].updateVisuals();
    showSkin(limbs[0], findGameResource<Skin>(u"specialForcesLimbs:0"));
    showSkin(limbs[1], findGameResource<Skin>(u"specialForcesLimbs:1"));
    showSkin(head, frame(headFrames, 0));
    parts_ = {&arms[0], &arms[1], &limbs[0], &limbs[1], &body, &head};
}

BossSpecialForces::~BossSpecialForces() {
    using namespace special_chicken;
    for (Renderable& a : arms) releaseOwnedSkin(a);
}

void BossSpecialForces::createNavigator() {
    static const Circle kCircles[3] = {{0.0f, -32.0f, 56.0f}, {64.0f, 0.0f, 32.0f}, {-64.0f, 0.0f, 32.0f}};
    setUpBody(2, kCircles, 3);
}

int32_t BossSpecialForces::headFrame(int32_t frames, float pain) {
    float h = 1.25f * pain;
    if (h < 0.0f) h = 0.0f;
    if (h > 1.0f) h = 1.0f;
    return static_cast<int32_t>(static_cast<float>(frames - 1) * h);
}

void BossSpecialForces::tick(double time, double dt) {
    using namespace special_chicken;
    const Bob bob = placeOnBob(time, dt);
    {
        const RoleServerScope scope;
        if (!scope.isServer) {
            const float b = armBend(bob.c) + tremble(pain, time);
            for (Renderable& a : arms) bendArm(a, b);
            limbs[0].rotation.z = b * 0.125f;
            limbs[0].updateVisuals();
            limbs[1].rotation.z = b * -0.125f;
            limbs[1].updateVisuals();
            breathSounds(bob, u"specialForces1", u"specialForces2");
            showSkin(head, frame(headFrames, headFrame(frameCount(headFrames), pain)));
            easePain(dt);
        }
    }
    Enemy::tick(time, dt);
}

void BossSpecialForces::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    Enemy::onHit(attacker, x, y, z, killed);
    if (flinch(x, y, z) && !killed) playSound(display_effects::findSound(u"specialForcesPain"), x, y, z, -0.25f, -0.1f);
}

void BossSpecialForces::die(GameObject* killer) {
    using namespace special_chicken;
    if (!dieClearingShots(killer)) return;
    const float s = sizeFactor;
    const V3 at = position;
    const bool high = display_effects::detailLevel() > 0;
    hazards::showFragments(high ? 5 : 3, at.x, at.y, at.z, kAnglePi / 2, kAngleTwoPi, 200.0f * s, 600.0f * s, 0.4f * s,
                           0.8f * s, {0x80804000u, 0x80804000u, 0xffffc000u, 0xffffc000u, 0xffffff00u, 0x80ffff00u},
                           0.5, 0.25);
    deathFeathers(at, s);
    deathRing(u"ringD:0", 3, 0xffffc000u, at, s, 0.25);
    deathFlare(at, 0x80ffc000u, 8.0f * s);
    deathFlare(at, 0xffffc000u, 6.0f * s);
    playSound(display_effects::findSound(u"explosionFeathers"), at.x, at.y, at.z, 0.0f, 0.0f);
    playSound(display_effects::findSound(u"chickBossDie"), at.x, at.y, at.z, -0.5f, -0.5f);
    if (GameController* gc = controller()) gc->local_setCameraBlend(0.05f, 2.0f);
}
