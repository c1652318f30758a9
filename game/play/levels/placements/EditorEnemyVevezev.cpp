// Chicken placements.
#include "levels/placements/EditorEnemyVevezev.h"

#include "enemies/Vevezev.h"
#include "levels/LevelEnumProperty.h"
#include "property/PropertyContainer.h"
#include "property/PropertyInt.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorEnemyVevezev, EditorEnemy, class_ids::EditorEnemyVevezev)
QOV_RUNTIME_CLASS_ID(EditorEnemyVevezevRicochet, EditorEnemyVevezev, class_ids::EditorEnemyVevezevRicochet)
QOV_RUNTIME_CLASS_ID(EditorEnemyVevezevEggDropper, EditorEnemyVevezev, class_ids::EditorEnemyVevezevEggDropper)

EditorEnemyVevezev::EditorEnemyVevezev() = default;

void EditorEnemyVevezev::addPropertiesTo(PropertyContainer* container) {
    EditorEnemy::addPropertiesTo(container);
    container->addChild(new LevelEnumProperty(u"torsoStyle", 0, &torsoStyle, 3));
    container->addChild(new LevelEnumProperty(u"faceStyle", 0, &faceStyle, 4));
    container->addChild(new LevelEnumProperty(u"lookAt", 0, &lookAt, 3));
    container->addChild(new PropertyInt(u"subSkin", 0, &subSkin));
    container->addChild(new PropertyInt(u"subSkinDelta", 0, &subSkinDelta));
    container->addChild(new PropertyInt(u"subSkinBatching", 0, &subSkinBatching));
}

int32_t EditorEnemyVevezev::subSkinFor(int32_t index) const {
    // A batching of 0 would divide by zero; a file may carry it.
    const int32_t batching = subSkinBatching < 1 ? 1 : subSkinBatching;
    return static_cast<int32_t>(static_cast<int64_t>(subSkin) + static_cast<int64_t>(index / batching) * subSkinDelta);
}

Enemy* EditorEnemyVevezev::spawnInGameEnemyPartial(int32_t* spawnSequence) {
    Vevezev* chicken = createInGameVevezev();
    if (!chicken) return nullptr;
    chicken->setTorsoStyle(torsoStyle, subSkinFor(*spawnSequence));
    chicken->setFaceStyle(faceStyle);
    chicken->setLookAt(lookAt);
    runtime_addSpawnedObject(*spawnSequence, chicken);
    return chicken;
}

Vevezev* EditorEnemyVevezev::createInGameVevezev() { return enemyWithNavigator<Vevezev>(); }

Vevezev* EditorEnemyVevezevRicochet::createInGameVevezev() { return enemyWithNavigator<VevezevRicochet>(); }

Vevezev* EditorEnemyVevezevEggDropper::createInGameVevezev() { return enemyWithNavigator<VevezevEggDropper>(); }
