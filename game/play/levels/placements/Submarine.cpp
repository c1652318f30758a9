// The submarine.
#include "levels/placements/Submarine.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "controller/GameHooks.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "fx/particles/BurstEmitter.h"
#include "fx/particles/DebrisEmitterBubbles.h"
#include "hazards/HazardSupport.h"
#include "levels/placements/EditorEnemySubmarine.h"
#include "levels/LevelHazardSupport.h"
#include "math/Angles.h"
#include "object/RoleServerScope.h"
#include "projectiles/BulletTorpedo.h"
#include "projectiles/EnemyShots.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "wire/Packet.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(Submarine, EnemyDamageStage, class_ids::Submarine)
QOV_RPC_CLASS(SubmarineRpcSetup, class_ids::SubmarineRpcSetup)

Submarine::Submarine() {
    sheet_ = findGameResource<Texture>(u"submarine");
    // Three torpedoes one second apart every ten seconds.
    attackMin = 10.0;
    attackMax = 10.0;
    attackBurstCount = 3;
    attackBurstInterval = 1.0;
    haloAllowed = 1;
    haloSize = 200.0f;
    points = 8000;
    classprop_numDamageStages = kStages;
    dropTable[0] = DropEntry{0.05f, 1};
    dropTable[1] = DropEntry{0.05f, 1};
    updateDamageLook();
}

Submarine::~Submarine() = default;

void Submarine::setup(int32_t editorUID) { SubmarineRpcSetup::call(this, editorUID); }

void Submarine::local_setup(int32_t editorUID) {
    Enemy::createNavigator();
    editorObject = dynamic_cast<EditorEnemySubmarine*>(level_hazards::findPlaced(editorUID));
    setHealth(kHealth, -1);
    addCircle(0.0f, 0.0f, kRadius);
}

void Submarine::netSerializeState(Packet* packet) {
    EnemyDamageStage::netSerializeState(packet);
    if (packet->hasError()) return;
    EditorObject* placed = editorObject;
    level_hazards::serializePlaced(packet, placed);
    if (packet->isWriting() || packet->hasError()) return;
    editorObject = dynamic_cast<EditorEnemySubmarine*>(placed);
}

float Submarine::mirror() const { return editorObject && editorObject->bFlipHorizonal ? -1.0f : 1.0f; }

float Submarine::recoilTilt(float v, float mirrorSign) {
    return 0.25f * mirrorSign * v * (0.5f + 0.5f * std::cos(2.0f * kAngleTwoPi * v + kAnglePi));
}

void Submarine::tick(double time, double dt) {
    float angle = 0.0f;
    if (navigator) {
        navigator->tick(time, dt);
        angle = navigator->getTiltAngle();
    }
    // A submarine whose placement the level does not hold stays unmirrored.
    if (!editorObject && !warnedNoEditorObject_) {
        warnedNoEditorObject_ = true;
        gameConsoleLine(u"Submarine::tick", u"The submarine has no editor object; it stays unmirrored.");
    }
    const float sx = mirror();
    {
        const RoleServerScope scope;
        if (!scope.isServer) {
            recoil.tick(time, dt);
            angle += recoilTilt(recoil.value, sx > 0.0f ? 1.0f : -1.0f);
            if (damageStage == 1) angle += 0.1f * std::sin(8.0f * static_cast<float>(time));
        }
    }
    if (navigator) position = navigator->getPosition();
    rotation = V3(0.0f, 0.0f, angle);
    scale = V3(sx, 1.0f, 1.0f);
    updateVisuals();
    EnemyDamageStage::tick(time, dt);
}

void Submarine::updateDamageLook() { hazards::showStageFrame(*this, sheet_, damageStage); }

void Submarine::onDamageStageChanged() { hazards::metalHullBreaks(*this); }

void Submarine::attack(float x, float y, float z, int32_t) {
    enemy_shots::launch(new BulletTorpedo(),
                        [x, y, z](BulletTorpedo* t) { t->construct(x, y, z, kAnglePi, kTorpedoSpeed); });
    const RoleServerScope scope;
    if (scope.isServer) return;
    playSound(display_effects::findSound(u"torpedoLaunch"), x, y, z, -0.1f, 0.1f);
    recoil.setValue(1.0f);
    recoil.start = 1.0f;
    recoil.target = 1.0f;
    recoil.progress = 0.0f;
    recoil.setTarget(0.0f, 0.0f);
}

void Submarine::die(GameObject* killer) {
    EnemyDamageStage::die(killer);
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    display_effects::addEffect(new DebrisEmitterBubbles(50, position.x, position.y, position.z, 10.0f, 100.0f, 0.0f,
                                                        kAngleTwoPi, 4.0f, 6.0f, 0xffffffffu, 0.5, 2.0));
    if (display_effects::detailLevel() >= 1)
        hazards::showDebris(7, 10, position.x, position.y, position.z, kAnglePi / 2, 3.0f * kAnglePi / 2, 100.0f,
                            200.0f, 1.0f, 1.0f);
    display_effects::addEffect(new BurstEmitter(8, position.x, position.y, position.z, 25.0f, 100.0f, 0.0f,
                                                kAngleTwoPi, 1.0f, 2.0f, 0u, 0xff0080ffu, 0xffffffffu, nullptr, nullptr,
                                                nullptr, 1.0, 2.0));
    playSound(display_effects::findSound(u"explosionUnderwater"), position.x, position.y, position.z, -0.5f, -0.25f);
}
