// The level file: the bytes of one persistent object snapshot whose first object is the
// EditorLevel (layout: LEVEL_FORMAT.md). The generator writes it, the game reads it.
//
// A level file is outside input, like every user file: a damaged or hostile one (a class that
// no level may hold, a reference to an object of the wrong kind, a count, length or string that
// runs past the end, a level without its layers, lists or rail, a scale, position or turn
// that is not a finite number, a terrain scaled to 0 or so near 0 that its transform has no
// finite inverse) is refused with the reason,
// never ends the program and is never read out of bounds. Whatever a refused read made is
// deleted with it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/WString.h"

class EditorLevel;
class EditorObject;
class QovBase;
class RuntimeClass;

// The level's bytes, with the layers and lists where the level holds them.
std::vector<uint8_t> writeLevelFile(EditorLevel* level);
// The level read from n bytes, post-replicated (triggers sorted, rail metrics computed) and
// checked; null with the reason in `why` when refused. The caller owns the level. No object of
// a level is ever registered with a network role: every side reads its own copy.
EditorLevel* readLevelFile(const uint8_t* bytes, int32_t n, WString& why);

// A level that the game reads but cannot play: a trigger whose firing makes more registered
// objects than one network message may carry (the server would end its clients' game at that
// trigger). Counted from below (every enemy it spawns, each with its navigator and navigation
// steps, one object for any other placement; collision circles and parts come on top), so only
// a level certain to overflow is named. The reason, or empty.
WString triggerBeyondOneMessage(const EditorLevel& level);

// The classes a level file may hold (an explicit list: a new level class adds itself there).
bool isLevelFileClass(const RuntimeClass* cls);
// The name a user reads for a class: its C++ name where the record knows it (game classes are
// registered under hashed names), else the registered one.
WString readableClassName(const RuntimeClass* cls);
// How the level's reader and its editor name an object: a level object by its class and editor
// UID ("EditorEnemyChick 27"), any other by its class; "NULL" for none.
WString levelObjectName(const QovBase* object);

// A copy of one object of `level` (with everything it holds) through a level snapshot, post-
// replicated. References to level objects outside the copied tree stay on those objects (a
// copied enemy keeps its path and commands); references inside it go to the copies. The copy
// is linked nowhere; null when it cannot be made. `clock` gives the times of the two steps.
struct LevelObjectCopy {
    QovBase* object = nullptr;
    double written = 0.0; // when the snapshot was written
    double rewound = 0.0; // when it was read back
};
LevelObjectCopy copyLevelObject(EditorLevel* level, QovBase* object, const std::function<double()>& clock);
// The editor's copy of an object of the level being edited (and what it holds), made as
// above with the editor's next UID; the console gets the times of the steps. Not linked
// anywhere: the caller places it. Null (with a console line) when the copy cannot be made or no
// level is being edited.
EditorObject* copyEditedObject(EditorObject* source);
// The level reader's post-load step on one object made outside a read (a prototype of the
// editor's class list): it settles as if it had just been read from a file.
void settleAsRead(QovBase* object);
// The same on objects made together outside a read (a generated level's, in the order given):
// as after a read, every object takes the first step before any takes the second.
void settleAsRead(const std::vector<QovBase*>& objects);
