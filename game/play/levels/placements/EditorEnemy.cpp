// Editor enemies: the complete spawn shared by every kind.
#include "levels/placements/EditorEnemy.h"

#include "base/Format.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "enemies/Enemy.h"
#include "fx/GameResources.h"
#include "levels/placements/EditorNavCommandSequence.h"
#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyDouble.h"
#include "property/PropertyInt.h"
#include "property/PropertyReferenceBase.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorEnemy, A99Object, class_ids::EditorEnemy)

EditorEnemy::EditorEnemy() = default;

void EditorEnemy::addPropertiesTo(PropertyContainer* container) {
    A99Object::addPropertiesTo(container);
    container->addChild(new PropertyBool(u"bAffectsSpawnSequence", 0, &bAffectsSpawnSequence));
    container->addChild(new PropertyDouble(u"autofire_minFireSeparation", 0, &autofire_minFireSeparation));
    container->addChild(new PropertyDouble(u"autofire_maxFireSeparation", 0, &autofire_maxFireSeparation));
    container->addChild(new PropertyDouble(u"autofire_firstFireSeparation", 0, &autofire_firstFireSeparation));
    container->addChild(new PropertyInt(u"autofire_burstCount", 0, &autofire_burstCount));
    container->addChild(new PropertyDouble(u"autofire_burstSeparation", 0, &autofire_burstSeparation));
    container->addChild(new PropertyInt(u"autofire_autoAttackType", 0, &autofire_autoAttackType));
    container->addChild(new PropertyReferenceBase(u"pNavigator", Property::UNRESOLVED_SLOT, &pNavigator,
                                                  &EditorNavCommandSequence::classRecord));
}

QovBase* EditorEnemy::spawnInGameObject(int32_t* spawnSequence) {
    Enemy* enemy = spawnInGameEnemyPartial(spawnSequence);
    if (!enemy) return nullptr;
    if (pNavigator) pNavigator->spawnInGameNavigator(spawnSequence, this, enemy);
    return enemy;
}

QovBase* EditorEnemy::getSpawnedObjectList() {
    GameController* gc = GameController::current();
    return gc ? gc->waveLayerB : nullptr;
}

Enemy* EditorEnemy::spawnInGameEnemyPartial(int32_t*) {
    gameConsoleLine(u"EditorEnemy::spawnInGameEnemyPartial",
                    formatString(u"Editor UID %d names no kind of enemy; nothing spawned.", editorObjectUID));
    return nullptr;
}

void EditorEnemy::lookLike(const char16_t* name) {
    if (Skin* skin = findGameResource<Skin>(name)) setSkin(skin);
}
