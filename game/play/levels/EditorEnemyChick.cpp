// Chick placements.
#include "levels/EditorEnemyChick.h"

#include "controller/Spawn.h"
#include "enemies/Chick.h"
#include "fx/GameResources.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorEnemyChick, EditorEnemy, class_ids::EditorEnemyChick)
QOV_RUNTIME_CLASS_ID(EditorEnemyChickScuba, EditorEnemyChick, class_ids::EditorEnemyChickScuba)
QOV_RUNTIME_CLASS_ID(EditorEnemyChickPhased, EditorEnemyChick, class_ids::EditorEnemyChickPhased)

namespace {

template <class T> Enemy* madeChick() {
    return spawnObject(new T(), [](T* chick) { chick->rpcCreateNavigator(); });
}

void lookOf(EditorEnemy* placement, const char16_t* name) {
    if (Skin* skin = findGameResource<Skin>(name)) placement->setSkin(skin);
}

} // namespace

EditorEnemyChick::EditorEnemyChick() { lookOf(this, u"chick:0"); }

Enemy* EditorEnemyChick::spawnInGameEnemyPartial(int32_t* spawnSequence) {
    Enemy* chick = createInGameChick();
    if (chick) runtime_addSpawnedObject(*spawnSequence, chick);
    return chick;
}

Enemy* EditorEnemyChick::createInGameChick() { return madeChick<Chick>(); }

EditorEnemyChickScuba::EditorEnemyChickScuba() { lookOf(this, u"chickScuba:0"); }

Enemy* EditorEnemyChickScuba::createInGameChick() { return madeChick<ChickScuba>(); }

Enemy* EditorEnemyChickPhased::createInGameChick() { return madeChick<ChickPhased>(); }
