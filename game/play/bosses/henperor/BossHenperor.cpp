// The emperor chicken's body.
#include "bosses/henperor/BossHenperor.h"

#include "audio/SoundGroup.h"
#include "bosses/SpecialChickenLooks.h"
#include "controller/GameController.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "hazards/HazardSupport.h"
#include "math/Angles.h"
#include "object/RoleServerScope.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(BossHenperor, Enemy, class_ids::BossHenperor)

BossHenperor::BossHenperor() {
    using namespace special_chicken;
    sizeFactor = kBodySize;
    initialHealth = kStartHealth;
    points = kStartHealth;
    resistedDamageTypes = kResisted;
    vulnerableDamageTypes = kFavoured;
    dropPrizeAndFoods(0);
    cracks_ = findGameResource<SoundGroup>(u"yolkCracks");
    showSkin(body, findGameResource<Skin>(u"henperorBody:0"));
    Skin* limb = findGameResource<Skin>(u"henperorLimbs:2");
    for (Renderable& arc : limbArcs) makeArm(arc, limb);
    limbArcs[1].scale = V3(-1.0f, 1.0f, 1.0f);
    limbArcs[1].updateVisuals();
    showSkin(limbSprites[0], findGameResource<Skin>(u"henperorLimbs:0"));
    showSkin(limbSprites[1], findGameResource<Skin>(u"henperorLimbs:1"));
    parts_ = {&limbArcs[0], &limbArcs[1], &limbSprites[0], &limbSprites[1], &body};
}

BossHenperor::~BossHenperor() {
    using namespace special_chicken;
    for (Renderable& arc : limbArcs) releaseOwnedSkin(arc);
}

void BossHenperor::createNavigator() {
    static const Circle kCircles[4] = {
        {0.0f, -32.0f, 60.0f}, {64.0f, 0.0f, 35.0f}, {-64.0f, 0.0f, 35.0f}, {0.0f, 70.0f, 45.0f}};
    setUpBody(2, kCircles, 4);
}

void BossHenperor::tick(double time, double dt) {
    using namespace special_chicken;
    const Bob bob = placeOnBob(time, dt);
    {
        const RoleServerScope scope;
        if (!scope.isServer) {
            const float bend = armBend(bob.c);
            for (Renderable& arc : limbArcs) bendArm(arc, bend);
            limbSprites[0].rotation.z = bend / 8.0f;
            limbSprites[0].updateVisuals();
            limbSprites[1].rotation.z = -bend / 8.0f;
            limbSprites[1].updateVisuals();
            breathSounds(bob, u"henperorBreathe2", u"henperorBreathe1");
        }
    }
    Enemy::tick(time, dt);
}

void BossHenperor::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    Enemy::onHit(attacker, x, y, z, killed);
    const RoleServerScope scope;
    if (!scope.isServer && !killed) playSound(hazards::pick(cracks_), x, y, z, -0.25f, -0.25f);
}

void BossHenperor::die(GameObject* killer) {
    using namespace special_chicken;
    if (!dieClearingShots(killer)) return;
    const float s = sizeFactor;
    const V3 at = position;
    if (display_effects::detailLevel() > 0)
        hazards::showFragments(5, at.x, at.y, at.z, kAnglePi / 2, kAngleTwoPi, 200.0f * s, 600.0f * s, 0.4f * s,
                               0.8f * s, {0x80800000u, 0x80800000u, 0xffff0000u, 0xffff0000u, 0x80000000u, 0x80000000u},
                               0.5, 0.25);
    deathRing(u"ringC:0", 3, 0xffff0000u, at, s, 0.75);
    deathFlare(at, 0xffff0000u, 8.0f * s);
    playSound(display_effects::findSound(u"explosionFeathers"), at.x, at.y, at.z, 0.0f, 0.0f);
    playSound(display_effects::findSound(u"henperorBreathe1"), at.x, at.y, at.z, -0.5f, -0.5f);
    if (GameController* gc = controller()) gc->local_setCameraBlend(0.05f, 2.0f);
}
