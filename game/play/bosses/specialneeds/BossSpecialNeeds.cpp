// The special-needs chicken's body.
#include "bosses/specialneeds/BossSpecialNeeds.h"

#include <cmath>

#include "audio/SoundGroup.h"
#include "bosses/BossScript.h"
#include "bosses/SpecialChickenLooks.h"
#include "controller/GameController.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "hazards/HazardSupport.h"
#include "math/Angles.h"
#include "object/RoleServerScope.h"
#include "render/MeshSkin.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(BossSpecialNeeds, Enemy, class_ids::BossSpecialNeeds)

BossSpecialNeeds::BossSpecialNeeds() {
    using namespace special_chicken;
    headFrames = findGameResource<Texture>(u"specialNeedsHead");
    plucks_ = findGameResource<SoundGroup>(u"vevezevPlucks");
    resistedDamageTypes = kResisted;
    vulnerableDamageTypes = kFavoured;
    dropPrizeAndFoods(1);
    showSkin(body, findGameResource<Skin>(u"specialNeedsBody:0"));
    if (auto* jellySkin = dynamic_cast<Quad*>(findGameResource<Skin>(u"specialNeedsBody:1"))) {
        jellyMesh_ = new MeshSkin();
        jellyMesh_->init(kJellyKnots, kJellyKnots);
        jellyMesh_->setQuad(jellySkin, false, false, false);
        jellyMesh_->relayColumns(-1.0f, -1.0f);
        jellyMesh_->freezeGrid();
        jellyMesh_->updateStrips();
        jelly.pSkin = jellyMesh_;
        jelly.bOwnsSkin = true;
        jelly.position = V3(-jellySkin->origin.x, -jellySkin->origin.y, -jellySkin->origin.z);
        jelly.updateVisuals();
    }
    Skin* arm = findGameResource<Skin>(u"specialNeedsLimbs:2");
    for (Renderable& a : arms) makeArm(a, arm);
    arms[1].scale = V3(-1.0f, 1.0f, 1.0f);
    arms[1].updateVisuals();
    showSkin(limbs[0], findGameResource<Skin>(u"specialNeedsLimbs:0"));
    showSkin(limbs[1], findGameResource<Skin>(u"specialNeedsLimbs:1"));
    showSkin(head, frame(headFrames, 0));
    parts_ = {&arms[0], &arms[1], &limbs[0], &limbs[1], &body, &jelly, &head};
}

BossSpecialNeeds::~BossSpecialNeeds() {
    using namespace special_chicken;
    for (Renderable& a : arms) releaseOwnedSkin(a);
    releaseOwnedSkin(jelly);
    jellyMesh_ = nullptr;
}

void BossSpecialNeeds::createNavigator() {
    static const Circle kCircles[4] = {
        {0.0f, -32.0f, 56.0f}, {64.0f, 0.0f, 32.0f}, {-64.0f, 0.0f, 32.0f}, {0.0f, 70.0f, 32.0f}};
    setUpBody(-1, kCircles, 4);
}

int32_t BossSpecialNeeds::faceFrame(int32_t frames, float facePhase) {
    const float h = facePhase < 0.5f ? facePhase : 1.0f - facePhase;
    const auto index = static_cast<int32_t>(static_cast<float>(frames) * h * 2.0f);
    return index > frames - 1 ? frames - 1 : index;
}

float BossSpecialNeeds::nextFacePhase(float facePhase, float pain, double dt) {
    if (pain != 0.0f) return 0.5f;
    return static_cast<float>(std::fmod(static_cast<double>(facePhase) + dt, 1.0));
}

void BossSpecialNeeds::tick(double time, double dt) {
    using namespace special_chicken;
    const float c = placeOnBob(time, dt).c;
    {
        const RoleServerScope scope;
        if (!scope.isServer) {
            const float a = armBend(c);
            const float t = tremble(pain, time);
            bendArm(arms[0], a + t);
            bendArm(arms[1], t - a);
            for (Renderable& limb : limbs) {
                limb.rotation.z = -(a + t) * 0.125f;
                limb.updateVisuals();
            }
            facePhase = nextFacePhase(facePhase, pain, dt);
            showSkin(head, frame(headFrames, faceFrame(frameCount(headFrames), facePhase)));
            easePain(dt);
            if (jellyMesh_) {
                const auto w = static_cast<float>(2.0 * kAngleTwoPi * time);
                jellyMesh_->unfreezeGrid();
                jellyMesh_->addWave(w, 5.0f, 2.0f * kAngleTwoPi, kAnglePi, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 1.0f,
                                    1.0f);
                jellyMesh_->updateStrips();
            }
        }
    }
    Enemy::tick(time, dt);
}

void BossSpecialNeeds::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    Enemy::onHit(attacker, x, y, z, killed);
    if (flinch(x, y, z) && !killed) playSound(hazards::pick(plucks_), x, y, z, -0.5f, -0.25f);
}

void BossSpecialNeeds::die(GameObject* killer) {
    using namespace special_chicken;
    if (!dieClearingShots(killer)) return;
    const float s = sizeFactor;
    const V3 at = position;
    const int32_t bursts = display_effects::detailLevel() > 0 ? 5 : 3;
    for (int32_t i = 0; i < bursts; ++i) {
        const uint32_t colour = boss_script::brightColour();
        hazards::showFragments(1, at.x, at.y, at.z, kAnglePi / 2, kAngleTwoPi, 200.0f * s, 600.0f * s, 0.4f * s,
                               0.8f * s, {0x80404040u, 0x80404040u, 0xffffffffu, 0x80ffffffu, colour, colour}, 0.5,
                               0.25);
    }
    deathFeathers(at, s);
    deathRing(u"ringC:0", 6, 0xffff8080u, at, s, 0.25);
    deathFlare(at, 0xffff0000u, 8.0f * s);
    deathFlare(at, 0xffffffffu, 6.0f * s);
    playSound(display_effects::findSound(u"explosionFeathers"), at.x, at.y, at.z, 0.0f, 0.0f);
    playSound(display_effects::findSound(u"specialNeedsDie"), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    if (GameController* gc = controller()) gc->local_setCameraBlend(0.05f, 2.0f);
}
