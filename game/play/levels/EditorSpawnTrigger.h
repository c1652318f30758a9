// A point of a level's camera rail that brings level objects into play: once the camera passes
// its activation distance during the wave whose section holds it, it fires, and each of the up
// to ten linked objects spawns its in-game object into the game's container for it.
#pragma once

#include <cstdint>

#include "levels/A99Object.h"

class EditorSpawnTrigger : public A99Object {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    QovBase* homeListIn(EditorLevel* level) override;
    static constexpr int32_t kSlots = 10;

    EditorSpawnTrigger();
    // EditorObject's, then "railActivationLength", "pSpawned0" .. "pSpawned9" (references),
    // "bAlwaysShowRedArea".
    void addPropertiesTo(PropertyContainer* container) override;

    // Marks the trigger fired and spawns the linked objects in slot order, each with a fresh
    // spawn-sequence index of 0, each completely spawned and linked into its container before
    // the next slot. Runs on every side, inside the wave's fire call.
    void fire();

    // Editing: a moved trigger takes the rail distance nearest to its new place.
    void editorTranslate(float dx, float dy, float dz) override;
    // A: the rail distance nearest to the pointer; Ctrl+L: the object under the pointer is
    // linked into the first empty slot, or unlinked when linked already (the later slots move
    // down).
    bool onEditorKey(const QovInput& input, EditorObject* hovered, const V3& pointer) override;

    float railActivationLength = 0.0f;
    bool bFired = false; // not stored: every load starts unfired
    A99Object* pSpawned[kSlots] = {};
    bool bAlwaysShowRedArea = false;
};
