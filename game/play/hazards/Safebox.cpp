// The safebox.
#include "hazards/Safebox.h"

#include <algorithm>

#include "audio/SoundGroup.h"
#include "base/SharedRandom.h"
#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "effects/DebrisEmitter.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "hazards/HazardSupport.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "player/Satellite.h"
#include "render/Texture.h"
#include "wire/Packet.h"
#include "world/ClassIdsHazards.h"

QOV_RUNTIME_CLASS_ID(Safebox, EnemyDamageStage, class_ids::Safebox)

Safebox::Safebox() {
    stageSheet = findGameResource<Texture>(u"safebox");
    points = 10000;
    classprop_numDamageStages =
        stageSheet && !stageSheet->skins.empty() ? static_cast<int32_t>(stageSheet->skins.size()) : kDefaultStages;
    resistedDamageTypes = 128;
    vulnerableDamageTypes = 64;
    ricochets_ = findGameResource<SoundGroup>(u"ricochets");
    updateDamageLook();
}

void Safebox::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(fullHealth);
    packet->doHalf(spinRate);
}

void Safebox::createNavigator() {
    Enemy::createNavigator();
    setHealth(healthFor(currentPlanet()), -1);
    if (NetRole* role = NetRole::running()) {
        // One shared draw per statement: the sign first, then the size.
        const float sign = 2.0f * static_cast<float>(role->random.getI(2)) - 1.0f;
        const float size = role->random.getF(kAnglePi) - kAnglePi / 2;
        spinRate = sign * size;
    }
    addCircle(0.0f, 0.0f, 40.0f);
}

void Safebox::tick(double time, double dt) {
    if (navigator) {
        navigator->tick(time, dt);
        position = navigator->getPosition();
    }
    rotation.z += spinRate * static_cast<float>(dt);
    updateVisuals();
    EnemyDamageStage::tick(time, dt);
}

void Safebox::updateDamageLook() {
    if (!stageSheet || stageSheet->skins.empty()) return;
    const auto index =
        static_cast<size_t>(std::clamp(damageStage, 0, static_cast<int32_t>(stageSheet->skins.size()) - 1));
    Skin* frame = stageSheet->skins[index].get();
    if (pSkin == frame) return;
    pSkin = frame;
    bOwnsSkin = false;
    updateVisuals();
}

void Safebox::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    EnemyDamageStage::onHit(attacker, x, y, z, killed);
    const RoleServerScope scope;
    if (scope.isServer || killed) return;
    playSound(hazards::pick(ricochets_), x, y, z, -0.25f, 0.25f);
}

void Safebox::onDamageStageChanged() {
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    if (display_effects::detailLevel() >= 1)
        display_effects::addEffect(DebrisEmitter::DebrisEmitterSingle(10, position.x, position.y, position.z, 200.0f,
                                                                      400.0f, 0.0f, kAngleTwoPi, 0xffffffffu, 1.0 / 3.0));
    hazards::showDebris(6, 6, position.x, position.y, position.z, kAnglePi / 2, 3.0f * kAnglePi / 2, 100.0f, 300.0f,
                        0.75f, 1.0f);
    playSound(display_effects::findSound(u"impactRockMedium"), position.x, position.y, position.z, -0.25f, -0.25f);
    if (GameController* gc = controller()) gc->local_setCameraBlend(0.025f, 0.5f);
}

void Safebox::die(GameObject* killer) {
    EnemyDamageStage::die(killer);
    {
        const RoleClientScope scope;
        if (!scope.isClient) {
            MyRootObject* root = MyRootObject::running();
            // The player count is taken again before each satellite, as players may leave.
            for (int32_t i = 0; root && i < root->countPlayers(); ++i) {
                const int32_t type = static_cast<int32_t>((nextSharedRandom() >> 16) % 4u);
                Satellite::spawn(type, position.x, position.y);
            }
        }
    }
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    if (display_effects::detailLevel() >= 1)
        display_effects::addEffect(DebrisEmitter::DebrisEmitterSingle(20, position.x, position.y, position.z, 400.0f,
                                                                      800.0f, 0.0f, kAngleTwoPi, 0xffffffffu, 0.5));
    hazards::showFragments(3, position.x, position.y, position.z, kAnglePi / 2, 3.0f * kAnglePi / 2, 200.0f, 400.0f,
                           0.5f, 1.0f, {0u, 0u, 0xffff8000u, 0xffff8000u, 0xffffff00u, 0x80ffffffu}, 1.0, 0.125);
    playSound(display_effects::findSound(u"explosionMetalLarge"), position.x, position.y, position.z, -0.1f, 0.1f);
    if (GameController* gc = controller()) gc->local_setCameraBlend(0.1f, 2.0f);
}
