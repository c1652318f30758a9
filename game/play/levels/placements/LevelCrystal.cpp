// Level crystals.
#include "levels/placements/LevelCrystal.h"

#include "controller/GameController.h"
#include "levels/placements/EditorCrystal.h"
#include "levels/LevelHazardSupport.h"
#include "object/RoleClientScope.h"
#include "wire/Packet.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(LevelCrystal, Crystal2, class_ids::LevelCrystal)
QOV_RPC_CLASS(LevelCrystalRpcSetEditorObject, class_ids::LevelCrystalRpcSetEditorObject)

void LevelCrystal::setEditorObject(int32_t editorUID) { LevelCrystalRpcSetEditorObject::call(this, editorUID); }

void LevelCrystal::local_setEditorObject(int32_t editorUID) {
    editorObject = dynamic_cast<EditorCrystal*>(level_hazards::findPlaced(editorUID));
    float cx = 0.0f, cy = 0.0f;
    level_hazards::levelCameraOffset(&cx, &cy);
    const V3 at = editorObject ? editorObject->position : position;
    const float turn = editorObject ? editorObject->rotation.z : 0.0f;
    const float size = editorObject ? editorObject->scale.x : 1.0f;
    // Out at once and held: the level carries it, the rail point ends it.
    local_setup(at.x - cx, at.y - cy, turn, size, 0xffffffffu, 0.0, 0.0, 1e9, 0.0);
}

void LevelCrystal::netSerializeState(Packet* packet) {
    Crystal2::netSerializeState(packet);
    if (packet->hasError()) return;
    EditorObject* placed = editorObject;
    level_hazards::serializePlaced(packet, placed);
    if (packet->hasError() || packet->isWriting()) return;
    editorObject = dynamic_cast<EditorCrystal*>(placed);
}

void LevelCrystal::tick(double time, double dt) {
    if (editorObject) {
        float cx = 0.0f, cy = 0.0f;
        level_hazards::levelCameraOffset(&cx, &cy);
        position = V3(editorObject->position.x - cx, editorObject->position.y - cy, editorObject->position.z);
        updateVisuals();
        const RoleClientScope scope;
        GameController* gc = controller();
        if (!scope.isClient && !bDeleted && gc && editorObject->disappearRail.passedBy(gc->railDistance))
            bDeleted = true;
    }
    Enemy::tick(time, dt);
}
