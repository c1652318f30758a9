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
    setUpArmedPilot(u"ufoPilot:2", u"ufoPilot:3", 2500);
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
