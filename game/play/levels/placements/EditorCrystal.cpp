// Crystal placements.
#include "levels/placements/EditorCrystal.h"

#include "controller/Spawn.h"
#include "fx/GameResources.h"
#include "levels/placements/LevelCrystal.h"
#include "levels/LevelHazardSupport.h"
#include "property/PropertyContainer.h"
#include "property/PropertySubObject.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorCrystal, A99Object, class_ids::EditorCrystal)

EditorCrystal::EditorCrystal() {
    if (Skin* skin = findGameResource<Skin>(u"crystal:0")) setSkin(skin);
}

void EditorCrystal::addPropertiesTo(PropertyContainer* container) {
    A99Object::addPropertiesTo(container);
    container->addChild(new PropertySubObject(u"disappearRail", 0, &disappearRail));
}

QovBase* EditorCrystal::spawnInGameObject(int32_t* spawnSequence) {
    const int32_t uid = editorObjectUID;
    LevelCrystal* crystal = spawnObject(new LevelCrystal(), [uid](LevelCrystal* c) { c->setEditorObject(uid); });
    if (crystal) runtime_addSpawnedObject(*spawnSequence, crystal);
    return crystal;
}

QovBase* EditorCrystal::getSpawnedObjectList() { return level_hazards::spawnedObjectContainer(); }
