// The base of every concrete level class: an editor object that can turn into something in
// the running game. It remembers, per spawn-sequence index, the in-game object it made, so that
// level objects that refer to it (a command attached to a formation) find the counterpart of
// the same spawn.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "levels/EditorObject.h"

class ReferenceLink;

class A99Object : public EditorObject {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    A99Object();
    ~A99Object() override;

    // Whether the class makes an in-game object at all. A level file may link any level object
    // to a trigger or a container; those that cannot spawn are skipped with a console line
    // instead of ending the program.
    virtual bool canSpawn() const { return false; }
    // Makes, registers and sets up the in-game object for the spawn-sequence index in
    // *spawnSequence and records it there; null when nothing was made.
    virtual QovBase* spawnInGameObject(int32_t* spawnSequence);
    // The game's container the spawned object is linked into; null for classes that do not spawn.
    virtual QovBase* getSpawnedObjectList();

    // Records `object` at `index` (entries in between stay empty; an existing entry is
    // replaced). A negative index records nothing.
    void runtime_addSpawnedObject(int32_t index, QovBase* object);
    // The object recorded at `index`; null when there is none or it has gone (a formation shot
    // down before the commands that follow it were spawned, a late joiner's empty list).
    QovBase* runtime_getSpawnedObject(int32_t index) const;
    int32_t spawnedObjectCount() const { return static_cast<int32_t>(spawnedObjects_.size()); }

private:
    std::vector<std::unique_ptr<ReferenceLink>> spawnedObjects_;
};
