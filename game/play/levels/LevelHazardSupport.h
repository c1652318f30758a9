// What the in-game hazards that stay tied to the level objects that placed them (the
// submarine, the tentacle, the cave plant, the crystal) share: finding the running game's level
// and an editor object in it by UID, and replicating such a link as the UID.
#pragma once

#include <cstdint>

class EditorLevel;
class EditorObject;
class Packet;
class QovBase;

namespace level_hazards {

// The level the running game plays, or null (no game, or a planet without a level).
EditorLevel* runningLevel();
// The object with the editor UID in the running level's misc list; null when there is none.
EditorObject* findPlaced(int32_t uid);
// The object with the editor UID in any list or layer of the running level (scenery lives in
// the layers); null when there is none.
EditorObject* findPlacedAnywhere(int32_t uid);
// The link as its editor UID (-1 for none); a reader looks the UID up in the misc list (or,
// with `anywhere`, in the whole level) and keeps null when the level does not hold it.
void serializePlaced(Packet* packet, EditorObject*& object, bool anywhere = false);
// The game's container for what level objects spawn (the enemies' layer); null without a game.
QovBase* spawnedObjectContainer();
// Whether a placement that follows a path has one. A file (or an editor that deleted the path)
// may leave it without: then nothing is made, on every side alike, with a console line naming
// the function and what was not made.
bool hasPath(const void* path, int32_t editorUID, const char16_t* function, const char16_t* made);
// The level's scroll reference: the level camera's position (the origin without a level).
void levelCameraOffset(float* x, float* y);

} // namespace level_hazards
