// The flying saucer base.
#include "hazards/Ufo.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundGroup.h"
#include "base/SharedRandom.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "enemies/nav/NavBezierAuto.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "hazards/HazardSupport.h"
#include "hazards/UfoWreck.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "world/ClassIdsHazards.h"

QOV_RUNTIME_CLASS_ID(Ufo, EnemyDamageStage, class_ids::Ufo)

Ufo::Ufo() {
    saucerSheet = findGameResource<Texture>(u"ufoSaucer");
    saucerPhase = static_cast<float>(nextSharedRandom() >> 16) / 65536.0f;
    haloAllowed = 1;
    haloSize = 250.0f;
    classprop_numDamageStages = 2;
    ricochets_ = findGameResource<SoundGroup>(u"ricochets");
    impacts_ = findGameResource<SoundGroup>(u"impactMetal2s");
}

void Ufo::setUpArmedPilot(const char16_t* firstStage, const char16_t* secondStage, int32_t worth) {
    stageSkins[0] = findGameResource<Skin>(firstStage);
    stageSkins[1] = findGameResource<Skin>(secondStage);
    attackMin = 5.0;
    attackMax = 20.0;
    points = worth;
    resistedDamageTypes = 128;
    vulnerableDamageTypes = 8;
    dropTable[0] = DropEntry{0.02f, 1};
    dropTable[1] = DropEntry{0.02f, 1};
    dropTable[8] = DropEntry{0.02f, 1};
    dropTable[9] = DropEntry{0.025f, 1};
    dropTable[10] = DropEntry{1.0f / 30.0f, 1};
    dropTable[15] = DropEntry{0.05f, 1};
}

Ufo::~Ufo() {
    if (saucer.bOwnsSkin) delete saucer.pSkin;
    saucer.pSkin = nullptr;
    saucer.bOwnsSkin = false;
    engineSound.stop(0.25);
}

int32_t Ufo::frameIndex(float phase, int32_t frames) {
    if (frames <= 0) return 0;
    return std::min(static_cast<int32_t>(phase * static_cast<float>(frames)), frames - 1);
}

float Ufo::advancePhase(float phase, double dt) {
    float p = std::fmod(phase + 8.0f * static_cast<float>(dt), 1.0f);
    if (p < 0.0f) p += 1.0f;
    return std::clamp(p, 0.0f, 1.0f);
}

float Ufo::baseAngle(float tilt, int32_t tiltMode) {
    return tiltMode == 5 || tiltMode == 7 ? tilt - kAnglePi / 2 : tilt;
}

void Ufo::createNavigator() {
    Enemy::createNavigator();
    addCircle(0.0f, 0.0f, 25.0f);
}

void Ufo::tick(double time, double dt) {
    V3 at = position;
    float base = 0.0f;
    if (navigator) {
        navigator->tick(time, dt);
        at = navigator->getPosition();
        base = baseAngle(navigator->getTiltAngle(), navigator->getTiltMode());
    }
    const float rz = base + rockingAmplitude(damageStage) * static_cast<float>(std::cos(32.0 * time));
    position = at;
    rotation = V3(0.0f, 0.0f, rz);
    updateVisuals();
    {
        const RoleServerScope scope;
        if (!scope.isServer) {
            saucerPhase = advancePhase(saucerPhase, dt);
            if (saucerSheet && !saucerSheet->skins.empty()) {
                const int32_t n = static_cast<int32_t>(saucerSheet->skins.size());
                if (Skin* frame = saucerSheet->skins[static_cast<size_t>(frameIndex(saucerPhase, n))].get())
                    saucer.pSkin = frame;
            }
            saucer.position = at;
            saucer.rotation = V3(0.0f, 0.0f, rz);
            saucer.updateVisuals();
            if (!bDormant && soundsPlayHere()) {
                if (!engineSound.channel()) {
                    const float r = sharedRandomUnit();
                    engineSound.play(display_effects::findSound(u"engineUfo"), at.x, at.y, at.z, 0.5f + 0.5f * r, 1.0f,
                                     1.0);
                } else {
                    engineSound.setPosition(at.x, at.y, at.z);
                }
            }
        }
    }
    EnemyDamageStage::tick(time, dt);
}

void Ufo::render() {
    EnemyDamageStage::render();
    if (saucer.pSkin) saucer.render();
}

void Ufo::updateDamageLook() {
    Skin* skin = stageSkins[std::clamp(damageStage, 0, 1)];
    if (skin == pSkin) return;
    pSkin = skin;
    bOwnsSkin = false;
    updateVisuals();
}

void Ufo::onDamageStageChanged() {
    const RoleServerScope scope;
    if (scope.isServer) return;
    V3 at;
    local2world(&at, 0.0f, 30.0f, 0.0f);
    hazards::showDebris(8, 6, at.x, at.y, at.z, kAnglePi / 2, kAnglePi, 100.0f, 300.0f, 1.0f, 1.0f);
    playSound(display_effects::findSound(u"glassShatterLight"), position.x, position.y, position.z, -0.25f, -0.25f);
    if (soundsPlayHere()) {
        const float r = sharedRandomUnit();
        engineSound.play(display_effects::findSound(u"engineUfoDamaged"), position.x, position.y, position.z,
                         0.5f + 0.5f * r, 1.0f, 1.0);
    }
}

void Ufo::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    EnemyDamageStage::onHit(attacker, x, y, z, killed);
    const RoleServerScope scope;
    if (scope.isServer || killed) return;
    playSound(hazards::pick(ricochets_), x, y, z, -0.25f, 0.25f);
}

void Ufo::die(GameObject* killer) {
    EnemyDamageStage::die(killer);
    {
        const RoleClientScope scope;
        NetRole* role = NetRole::running();
        GameController* gc = controller();
        if (!scope.isClient && role && gc) {
            const float a = rotation.z + kAnglePi / 2;
            spawnInto(
                new UfoWreck(),
                [&](UfoWreck* wreck) {
                    wreck->setup(position.x, position.y, position.z, rotation.z, 100.0f * std::cos(a),
                                 100.0f * std::sin(a), 0.0f);
                },
                [gc](UfoWreck* wreck) { gc->addPendingObject(wreck); });
        }
    }
    const RoleServerScope scope;
    if (scope.isServer) return;
    playSound(hazards::pick(impacts_), position.x, position.y, position.z, 0.0f, 0.2f);
    playSound(display_effects::findSound(u"engineSputter"), position.x, position.y, position.z, -0.25f, 0.25f);
}

void Ufo::dressPilot(Enemy*) {}

V3 Ufo::domePoint() {
    V3 at;
    local2world(&at, 0.0f, 10.0f, 0.0f);
    return at;
}

void Ufo::bailOut(Enemy* pilot) {
    NetRole* role = NetRole::running();
    GameController* gc = controller();
    if (!role || !gc) {
        delete pilot;
        return;
    }
    spawnInto(
        pilot, [](Enemy* e) { e->rpcCreateNavigator(); }, [gc](Enemy* e) { gc->addPendingObject(e); });
    dressPilot(pilot);
    const V3 dome = domePoint();
    if (Navigator* nav = pilot->navigator) {
        nav->setTiltMode(1);
        nav->setLoopMode(2);
        nav->setFixedTarget(dome.x, dome.y, 0.0f, 0.0f, nullptr);
        spawnCommand(nav, new NavBezierAuto(),
                     [](NavBezierAuto* roam) { roam->setup(100.0f, false, -0.8f, 0.8f, 0.8f, -0.5f, 100.0f); });
    }
}
