// Links from in-game hazards to their level objects.
#include "levels/LevelHazardSupport.h"

#include "base/Format.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "enemies/nav/LevelCamera.h"
#include "levels/EditorLevel.h"
#include "levels/EditorObject.h"
#include "levels/EditorParallaxLayer.h"
#include "wire/Packet.h"

namespace level_hazards {

EditorLevel* runningLevel() {
    GameController* game = GameController::current();
    return game ? dynamic_cast<EditorLevel*>(game->level.get()) : nullptr;
}

EditorObject* findPlaced(int32_t uid) {
    EditorLevel* level = runningLevel();
    return level ? EditorLevel::findInListByUID(level->miscList, uid) : nullptr;
}

EditorObject* findPlacedAnywhere(int32_t uid) {
    EditorLevel* level = runningLevel();
    if (!level) return nullptr;
    for (QovBase* list : {level->miscList, static_cast<QovBase*>(level->layers[EditorLevel::LAYER_FRONT]),
                          static_cast<QovBase*>(level->layers[EditorLevel::LAYER_REAR]), level->terrainList})
        if (EditorObject* found = EditorLevel::findInListByUID(list, uid)) return found;
    return nullptr;
}

void serializePlaced(Packet* packet, EditorObject*& object, bool anywhere) {
    int32_t uid = object ? object->editorObjectUID : -1;
    packet->doInt(uid);
    if (packet->hasError() || packet->isWriting()) return;
    object = anywhere ? findPlacedAnywhere(uid) : findPlaced(uid);
}

QovBase* spawnedObjectContainer() {
    GameController* game = GameController::current();
    return game ? game->waveLayerB : nullptr;
}

bool hasPath(const void* path, int32_t editorUID, const char16_t* function, const char16_t* made) {
    if (path) return true;
    gameConsoleLine(function, formatString(u"Editor UID %d has no path; no %s made.", editorUID, WString(made)));
    return false;
}

void levelCameraOffset(float* x, float* y) {
    const V3 camera = levelCameraPosition();
    *x = camera.x;
    *y = camera.y;
}

} // namespace level_hazards
