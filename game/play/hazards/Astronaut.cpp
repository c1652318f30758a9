// The astronaut.
#include "hazards/Astronaut.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundGroup.h"
#include "base/SharedRandom.h"
#include "controller/GameController.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "fx/particles/Feather.h"
#include "hazards/HazardSupport.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleServerScope.h"
#include "projectiles/Bullet.h"
#include "projectiles/EnemyShots.h"
#include "render/ArcQuad.h"
#include "render/Skin.h"
#include "world/ClassIdsHazards.h"

QOV_RUNTIME_CLASS_ID(Astronaut, EnemyDamageStage, class_ids::Astronaut)

namespace {
constexpr float kArmSwing = 1.7671459f; // 9 pi / 16: the arms swing from -pi/4 to 5 pi/16
constexpr uint32_t kAstronautBoltColour = 0xff00ff00u;
} // namespace

Astronaut::Astronaut() {
    classprop_numDamageStages = kStages;
    haloAllowed = 1;
    haloSize = 300.0f;
    damageCap = 1000;
    points = 20000;
    resistedDamageTypes = 128;
    attackMin = 1.0;
    attackMax = 5.0;
    attackBurstCount = 3;
    attackBurstInterval = 0.25;
    dropTable[0] = DropEntry{0.1f, 1};
    dropTable[1] = DropEntry{0.1f, 1};
    dropTable[8] = DropEntry{0.025f, 1};
    dropTable[9] = DropEntry{1.0f / 30.0f, 1};
    dropTable[10] = DropEntry{0.05f, 1};
    dropTable[15] = DropEntry{0.1f, 1};
    dropTable[16] = DropEntry{1.0f, 5};
    phase = sharedRandomUnit();
    if (display_effects::canShow()) {
        static const char16_t* const kNames[9] = {u"astronaut5:0", u"astronaut5:1", u"astronaut5:2",
                                                  u"astronaut5:3", u"astronaut5:4", u"astronaut5:5",
                                                  u"astronaut5:6", u"astronaut5:7", u"astronaut5:8"};
        for (int i = 0; i < 9; ++i) frames_[i] = findGameResource<Skin>(kNames[i]);
        plucks_ = findGameResource<SoundGroup>(u"vevezevPlucks");
        metals_ = findGameResource<SoundGroup>(u"explosionMetals");
        auto* limbFrame = dynamic_cast<Quad*>(frames_[8]);
        for (int i = 0; i < 2 && limbFrame; ++i) {
            auto* arc = new ArcQuad();
            arc->copyTexture(limbFrame);
            arc->fitToTexture();
            arc->segments = display_effects::detailLevel() > 0 ? 8 : 4;
            arc->setupStrip();
            arc->rebuild();
            arc->getAnchorPoint(4);
            limbs[i].pSkin = arc;
            limbs[i].bOwnsSkin = true;
        }
    }
    limbs[0].scale = V3(-1.0f, 1.0f, 1.0f);
    updateDamageLook();
}

Astronaut::~Astronaut() {
    for (Renderable& limb : limbs) {
        if (limb.bOwnsSkin) delete limb.pSkin;
        limb.pSkin = nullptr;
        limb.bOwnsSkin = false;
    }
}

float Astronaut::pushDistance(const GameObject* attacker) {
    // A bullet pushes by its impact; any other attacker by the plain distance.
    const auto* bullet = dynamic_cast<const Bullet*>(attacker);
    const float factor = bullet ? bullet->impact : 0.0f;
    return factor > 0.0f ? 6.0f * factor : 6.0f;
}

void Astronaut::createNavigator() {
    Enemy::createNavigator();
    setHealth((currentPlanet() + 8) * 250, -1);
    if (NetRole* role = NetRole::running()) phase = role->random.getF(1.0f);
    addCircle(0.0f, -10.0f, 25.0f);
    addCircle(0.0f, 28.0f, 16.0f);
}

void Astronaut::tick(double time, double dt) {
    V3 base = position;
    float h = rotation.z;
    if (navigator) {
        navigator->tick(time, dt);
        base = navigator->getPosition();
        h = navigator->getTiltAngle();
        const int32_t mode = navigator->getTiltMode();
        if (mode == 5 || mode == 7) h -= kAnglePi / 2;
    }
    phase = static_cast<float>(std::fmod(static_cast<double>(phase) + dt, 1.0));
    const float c = std::cos(kAngleTwoPi * phase);
    const float a = h + kAnglePi / 2;
    const float r = -4.0f * c;
    position = V3(base.x + knockback.value.x + r * std::cos(a), base.y + knockback.value.y + r * std::sin(a), base.z);
    rotation = V3(0.0f, 0.0f, h);
    const float breath = 1.0f + c / 32.0f;
    scale = V3(breath, 1.0f / breath, 1.0f);
    updateVisuals();
    {
        const RoleServerScope scope;
        if (!scope.isServer) {
            const float u = 0.5f + 0.5f * c;
            float arm = u * kArmSwing - kAnglePi / 4;
            arm += 0.25f * flail * static_cast<float>(std::cos(64.0 * time));
            for (Renderable& limb : limbs) {
                if (auto* arc = dynamic_cast<ArcQuad*>(limb.pSkin)) arc->setBend(arm);
                limb.updateVisuals();
            }
            sideParts[0].rotation.z = -0.125f * arm;
            sideParts[0].updateVisuals();
            sideParts[1].rotation.z = 0.125f * arm;
            sideParts[1].updateVisuals();
            flail = std::max(0.0f, flail - 2.0f * static_cast<float>(dt));
        }
    }
    knockback.tick(time, dt);
    EnemyDamageStage::tick(time, dt);
}

void Astronaut::updateVisuals() {
    EnemyDamageStage::updateVisuals();
    for (Renderable* part : {&limbs[0], &limbs[1], &sideParts[0], &sideParts[1], &body}) part->setPostXform(&xform);
}

void Astronaut::render() {
    for (Renderable* part : {&limbs[0], &limbs[1], &sideParts[0], &sideParts[1], &body})
        if (part->pSkin) part->render();
    EnemyDamageStage::render();
}

void Astronaut::updateDamageLook() {
    const auto show = [](Renderable& part, Skin* skin) {
        if (part.pSkin == skin) return;
        part.pSkin = skin;
        part.updateVisuals();
    };
    Skin* bodySkin = frames_[0];
    Skin* first = frames_[3];
    Skin* second = frames_[4];
    if (damageStage > 0) bodySkin = frames_[1];
    if (damageStage > 1) first = frames_[5];
    if (damageStage > 2) second = frames_[6];
    if (damageStage > 3) bodySkin = frames_[2];
    show(body, bodySkin);
    show(sideParts[0], first);
    show(sideParts[1], second);
}

void Astronaut::onDamageStageChanged() {
    const RoleServerScope scope;
    if (scope.isServer) return;
    struct StageEffect {
        int32_t kind;
        int32_t count;
        float x, y, angle, spread, sizeMin, sizeMax;
    };
    static const StageEffect kEffects[4] = {
        {8, 8, 0.0f, 20.0f, kAnglePi / 2, kAnglePi, 0.5f, 1.0f},
        {7, 5, -20.0f, -40.0f, 5.0f * kAnglePi / 4, kAnglePi, 0.35f, 0.75f},
        {7, 5, 20.0f, -40.0f, -kAnglePi / 4, kAnglePi, 0.35f, 0.75f},
        {7, 10, 0.0f, 0.0f, 0.0f, kAngleTwoPi, 0.5f, 1.0f},
    };
    if (damageStage < 1 || damageStage > 4) return;
    const StageEffect& e = kEffects[damageStage - 1];
    V3 at;
    local2world(&at, e.x, e.y, 0.0f);
    if (display_effects::detailLevel() > 0)
        hazards::showDebris(e.kind, e.count, at.x, at.y, at.z, e.angle, e.spread, 100.0f, 300.0f, e.sizeMin, e.sizeMax);
    if (damageStage == 1)
        playSound(display_effects::findSound(u"glassShatterLight"), position.x, position.y, position.z, -0.1f, 0.1f);
    else
        playSound(hazards::pick(metals_), position.x, position.y, position.z, -0.1f, damageStage == 4 ? -0.1f : 0.1f);
}

void Astronaut::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    EnemyDamageStage::onHit(attacker, x, y, z, killed);
    if (!killed) {
        const float k = pushDistance(attacker);
        float dx = position.x - x, dy = position.y - y;
        const float len = std::sqrt(dx * dx + dy * dy);
        if (len > 0.0f) {
            dx /= len;
            dy /= len;
        } else {
            dx = dy = 0.0f;
        }
        knockback.value = knockback.start = V3(k * dx, k * dy, 0.0f);
        knockback.target = V3(0.0f, 0.0f, 0.0f);
        knockback.progress = 0.0f;
    }
    const RoleServerScope scope;
    if (scope.isServer) return;
    flail = 1.0f;
    if (!killed) playSound(hazards::pick(plucks_), x, y, z, -0.25f, -0.1f);
}

void Astronaut::attack(float x, float y, float z, int32_t) {
    NetRole* role = NetRole::running();
    if (!role) return;
    const float angle = role->random.getF(kAngleTwoPi);
    enemy_shots::fireBolt(3, x, y, z, angle, 256.0f, 1.0f, kAstronautBoltColour);
    playSound(display_effects::findSound(u"zap8"), position.x, position.y, position.z, 0.0f, 0.0f);
}

void Astronaut::die(GameObject* killer) {
    EnemyDamageStage::die(killer);
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    hazards::showFragments(3, position.x, position.y, position.z, kAnglePi / 2, 3.0f * kAnglePi / 2, 100.0f, 300.0f,
                           0.35f, 0.75f, {0u, 0u, 0xff808080u, 0xff808080u, 0x80ffffffu, 0x00ffffffu}, 1.5, 0.25);
    if (display_effects::detailLevel() > 0) {
        for (int i = 0; i < 5; ++i) {
            const float r1 = sharedRandomUnit();
            const float r2 = sharedRandomUnit();
            display_effects::addEffect(
                new Feather(3, position.x, position.y, position.z, kAngleTwoPi * r2, 50.0f + 50.0f * r1));
        }
    }
    playSound(display_effects::findSound(u"explosionMedium"), position.x, position.y, position.z, 0.0f, 0.0f);
    if (GameController* gc = controller()) gc->local_setCameraBlend(0.05f, 1.0f);
}
