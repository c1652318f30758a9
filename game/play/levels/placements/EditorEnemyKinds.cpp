// Placements of anchors, turrets, sphere ships and saucers.
#include "levels/placements/EditorEnemyKinds.h"

#include "enemies/Chaingun.h"
#include "enemies/FormationAnchor.h"
#include "hazards/Sphereship.h"
#include "hazards/UfoEggDropper.h"
#include "hazards/UfoPilot23.h"
#include "property/PropertyContainer.h"
#include "property/PropertyDouble.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorEnemyFormationAnchor, EditorEnemy, class_ids::EditorEnemyFormationAnchor)
QOV_RUNTIME_CLASS_ID(EditorEnemyChaingun, EditorEnemy, class_ids::EditorEnemyChaingun)
QOV_RUNTIME_CLASS_ID(EditorEnemySphereship, EditorEnemy, class_ids::EditorEnemySphereship)
QOV_RUNTIME_CLASS_ID(EditorEnemyUfoPilot23, EditorEnemy, class_ids::EditorEnemyUfoPilot23)
QOV_RUNTIME_CLASS_ID(EditorEnemyUfoEggDropper, EditorEnemy, class_ids::EditorEnemyUfoEggDropper)

namespace {

// The kind's enemy recorded under the spawn-sequence index.
Enemy* recordedEnemy(A99Object* placement, int32_t* spawnSequence, Enemy* enemy) {
    if (enemy) placement->runtime_addSpawnedObject(*spawnSequence, enemy);
    return enemy;
}

} // namespace

EditorEnemyFormationAnchor::EditorEnemyFormationAnchor() { lookLike(u"editor_icons:23"); }

Enemy* EditorEnemyFormationAnchor::spawnInGameEnemyPartial(int32_t* spawnSequence) {
    return recordedEnemy(this, spawnSequence, enemyWithNavigator<FormationAnchor>());
}

EditorEnemyChaingun::EditorEnemyChaingun() { lookLike(u"chaingunBase:0"); }

void EditorEnemyChaingun::addPropertiesTo(PropertyContainer* container) {
    EditorEnemy::addPropertiesTo(container);
    container->addChild(new PropertyDouble(u"initialDelay", 0, &initialDelay));
    container->addChild(new PropertyDouble(u"acquireTargetDelay", 0, &acquireTargetDelay));
    container->addChild(new PropertyDouble(u"interBurstDelay", 0, &interBurstDelay));
    container->addChild(new PropertyInt(u"burstCount", 0, &burstCount));
    container->addChild(new PropertyFloat(u"initialHeading", 0, &initialHeading));
}

Enemy* EditorEnemyChaingun::spawnInGameEnemyPartial(int32_t* spawnSequence) {
    auto* turret = spawnObject(new Chaingun(), [this](Chaingun* c) {
        c->construct(burstCount, initialHeading, initialDelay, acquireTargetDelay, interBurstDelay);
    });
    return recordedEnemy(this, spawnSequence, turret);
}

EditorEnemySphereship::EditorEnemySphereship() { lookLike(u"sphereship5:0"); }

Enemy* EditorEnemySphereship::spawnInGameEnemyPartial(int32_t* spawnSequence) {
    return recordedEnemy(this, spawnSequence, enemyWithNavigator<Sphereship>());
}

EditorEnemyUfoPilot23::EditorEnemyUfoPilot23() { lookLike(u"ufoPilot:2"); }

Enemy* EditorEnemyUfoPilot23::spawnInGameEnemyPartial(int32_t* spawnSequence) {
    return recordedEnemy(this, spawnSequence, enemyWithNavigator<UfoPilot23>());
}

EditorEnemyUfoEggDropper::EditorEnemyUfoEggDropper() { lookLike(u"ufoPilot:4"); }

Enemy* EditorEnemyUfoEggDropper::spawnInGameEnemyPartial(int32_t* spawnSequence) {
    return recordedEnemy(this, spawnSequence, enemyWithNavigator<UfoEggDropper>());
}
