// Submarine placements.
#include "levels/placements/EditorEnemySubmarine.h"

#include "controller/Spawn.h"
#include "fx/GameResources.h"
#include "levels/placements/Submarine.h"
#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorEnemySubmarine, EditorEnemy, class_ids::EditorEnemySubmarine)

EditorEnemySubmarine::EditorEnemySubmarine() {
    if (Skin* skin = findGameResource<Skin>(u"submarine:0")) setSkin(skin);
}

void EditorEnemySubmarine::addPropertiesTo(PropertyContainer* container) {
    EditorEnemy::addPropertiesTo(container);
    container->addChild(new PropertyBool(u"bFlipHorizonal", 0, &bFlipHorizonal));
}

Enemy* EditorEnemySubmarine::spawnInGameEnemyPartial(int32_t* spawnSequence) {
    const int32_t uid = editorObjectUID;
    Submarine* submarine = spawnObject(new Submarine(), [uid](Submarine* s) { s->setup(uid); });
    if (submarine) runtime_addSpawnedObject(*spawnSequence, submarine);
    return submarine;
}
