// The bolt-firing saucer.
#include "hazards/UfoPilot23.h"

#include "controller/GameController.h"
#include "enemies/Chick.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "hazards/HazardSupport.h"
#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "projectiles/EnemyShots.h"
#include "render/Skin.h"
#include "world/ClassIdsHazards.h"

QOV_RUNTIME_CLASS_ID(UfoPilot23, Ufo, class_ids::UfoPilot23)
QOV_RUNTIME_CLASS_ID(UfoPilot23Passive, UfoPilot23, class_ids::UfoPilot23Passive)

UfoPilot23::UfoPilot23() {
    stageSkins[0] = findGameResource<Skin>(u"ufoPilot:2");
    stageSkins[1] = findGameResource<Skin>(u"ufoPilot:3");
    attackMin = 5.0;
    attackMax = 20.0;
    points = 2500;
    resistedDamageTypes = 128;
    vulnerableDamageTypes = 8;
    dropTable[0] = DropEntry{0.02f, 1};
    dropTable[1] = DropEntry{0.02f, 1};
    dropTable[8] = DropEntry{0.02f, 1};
    dropTable[9] = DropEntry{0.025f, 1};
    dropTable[10] = DropEntry{1.0f / 30.0f, 1};
    dropTable[15] = DropEntry{0.05f, 1};
    updateDamageLook();
}

void UfoPilot23::createNavigator() {
    Ufo::createNavigator();
    setHealth(healthFor(currentPlanet()), -1);
}

void UfoPilot23::attack(float x, float y, float z, int32_t mode) {
    if (mode != 0) return;
    GameController* gc = controller();
    const float b = (gc ? gc->scrollAngle.value : 0.0f) + kAnglePi;
    const float speed = 150.0f * (gc ? gc->viewScale : 1.0f);
    for (int i = 0; i < 2; ++i) {
        const float angle = b + static_cast<float>(i) * kAnglePi / 8 - kAnglePi / 16;
        enemy_shots::fireLayeredBolt(x, y, z, angle, speed, 1.0f, 0x80008000u, 0xff80ff00u);
    }
    playSound(display_effects::findSound(u"zap4"), x, y, z, 0.0f, 0.0f);
}

void UfoPilot23::die(GameObject* killer) {
    Ufo::die(killer);
    const RoleClientScope scope;
    if (!scope.isClient) bailOut(new Chick());
}

UfoPilot23Passive::UfoPilot23Passive() { attackMin = 0.0; }
