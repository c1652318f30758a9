// Jellyfish placements.
#include "levels/placements/EditorEnemyJellyfish.h"

#include "controller/Spawn.h"
#include "fx/GameResources.h"
#include "hazards/Jellyfish.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorEnemyJellyfish, EditorEnemy, class_ids::EditorEnemyJellyfish)

EditorEnemyJellyfish::EditorEnemyJellyfish() {
    if (Skin* skin = findGameResource<Skin>(u"jellyfish:0")) setSkin(skin);
}

Enemy* EditorEnemyJellyfish::spawnInGameEnemyPartial(int32_t* spawnSequence) {
    Jellyfish* jellyfish = spawnObject(new Jellyfish(), [](Jellyfish* j) { j->rpcCreateNavigator(); });
    if (jellyfish) runtime_addSpawnedObject(*spawnSequence, jellyfish);
    return jellyfish;
}
