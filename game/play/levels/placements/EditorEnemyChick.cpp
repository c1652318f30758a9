// Chick placements.
#include "levels/placements/EditorEnemyChick.h"

#include "enemies/Chick.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorEnemyChick, EditorEnemy, class_ids::EditorEnemyChick)
QOV_RUNTIME_CLASS_ID(EditorEnemyChickScuba, EditorEnemyChick, class_ids::EditorEnemyChickScuba)
QOV_RUNTIME_CLASS_ID(EditorEnemyChickPhased, EditorEnemyChick, class_ids::EditorEnemyChickPhased)

EditorEnemyChick::EditorEnemyChick() { lookLike(u"chick:0"); }

Enemy* EditorEnemyChick::spawnInGameEnemyPartial(int32_t* spawnSequence) {
    Enemy* chick = createInGameChick();
    if (chick) runtime_addSpawnedObject(*spawnSequence, chick);
    return chick;
}

Enemy* EditorEnemyChick::createInGameChick() { return enemyWithNavigator<Chick>(); }

EditorEnemyChickScuba::EditorEnemyChickScuba() { lookLike(u"chickScuba:0"); }

Enemy* EditorEnemyChickScuba::createInGameChick() { return enemyWithNavigator<ChickScuba>(); }

Enemy* EditorEnemyChickPhased::createInGameChick() { return enemyWithNavigator<ChickPhased>(); }
