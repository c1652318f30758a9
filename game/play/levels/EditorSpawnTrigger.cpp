// Spawn triggers.
#include "levels/EditorSpawnTrigger.h"

#include "base/Format.h"
#include "controller/GameHooks.h"
#include "fx/GameResources.h"
#include "input/QovInput.h"
#include "plat/KeyCodes.h"
#include "levels/EditorLevel.h"
#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyFloat.h"
#include "property/PropertyReferenceBase.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorSpawnTrigger, A99Object, class_ids::EditorSpawnTrigger)

QovBase* EditorSpawnTrigger::homeListIn(EditorLevel* level) { return level->triggerList; }

EditorSpawnTrigger::EditorSpawnTrigger() { editorSkin = findGameResource<Skin>(u"editor_icons:1"); }

void EditorSpawnTrigger::addPropertiesTo(PropertyContainer* container) {
    A99Object::addPropertiesTo(container);
    container->addChild(new PropertyFloat(u"railActivationLength", 0, &railActivationLength));
    for (int32_t i = 0; i < kSlots; ++i)
        container->addChild(new PropertyReferenceBase(formatString(u"pSpawned%d", i), Property::UNRESOLVED_SLOT,
                                                      &pSpawned[i], &A99Object::classRecord));
    container->addChild(new PropertyBool(u"bAlwaysShowRedArea", 0, &bAlwaysShowRedArea));
}

void EditorSpawnTrigger::fire() {
    bFired = true;
    for (A99Object* linked : pSpawned) {
        if (!linked) continue;
        // A file may link an object that makes nothing in play (another trigger, a rail node,
        // a command): skipped on every side alike.
        if (!linked->canSpawn()) {
            gameConsoleLine(u"EditorSpawnTrigger::fire",
                            formatString(u"Editor UID %d cannot be spawned; skipped.", linked->editorObjectUID));
            continue;
        }
        int32_t spawnSequence = 0;
        QovBase* spawned = linked->spawnInGameObject(&spawnSequence);
        if (!spawned) continue;
        if (QovBase* container = linked->getSpawnedObjectList()) container->rpcAddChild(spawned);
    }
}

void EditorSpawnTrigger::editorTranslate(float dx, float dy, float dz) {
    A99Object::editorTranslate(dx, dy, dz);
    if (THELEVEL) railActivationLength = THELEVEL->findRailDistance(position.x, position.y, position.z);
}

bool EditorSpawnTrigger::onEditorKey(const QovInput& input, EditorObject* hovered, const V3& pointer) {
    if (input.isKeyHitBy(plat::DIK_A, 0) && THELEVEL) {
        railActivationLength = THELEVEL->findRailDistance(pointer.x, pointer.y, pointer.z);
        return true;
    }
    auto* linked = dynamic_cast<A99Object*>(hovered);
    if (!isLinkGesture(input) || !linked) return false;
    toggleLink(pSpawned, kSlots, linked);
    return true;
}
