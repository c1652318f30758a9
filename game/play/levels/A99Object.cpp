// The spawning base of level objects.
#include "levels/A99Object.h"

#include "fx/GameResources.h"
#include "object/ReferenceLink.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(A99Object, EditorObject, class_ids::A99Object)

A99Object::A99Object() { editorSkin = findGameResource<Skin>(u"editor_icons:0"); }

A99Object::~A99Object() = default;

QovBase* A99Object::spawnInGameObject(int32_t*) { return nullptr; }

QovBase* A99Object::getSpawnedObjectList() { return nullptr; }

void A99Object::runtime_addSpawnedObject(int32_t index, QovBase* object) {
    if (index < 0) return;
    const size_t at = static_cast<size_t>(index);
    while (spawnedObjects_.size() <= at) spawnedObjects_.push_back(std::make_unique<ReferenceLink>(this));
    spawnedObjects_[at]->setTarget(object);
}

QovBase* A99Object::runtime_getSpawnedObject(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= spawnedObjects_.size()) return nullptr;
    return spawnedObjects_[static_cast<size_t>(index)]->getTarget();
}
