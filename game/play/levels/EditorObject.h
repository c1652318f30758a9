// The base of every object a level is made of (scenery, rail nodes, triggers, enemy
// placements, navigation commands): a drawable with an editor UID, by which game code and the
// network name it within its level, and the two editing guards. Level files store its
// properties in declaration order (LEVEL_FORMAT.md).
#pragma once

#include <cstdint>

#include "render/Renderable.h"

class Skin;

class EditorObject : public Renderable {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // No level is ever open for editing in this program, so a new object's UID stays -1 until
    // a level file (or the level generator) gives it one.
    EditorObject();

    // Renderable's, then "editorObjectUID" (shown read-only), "bUndeletable", "bUnduplicatable".
    void addPropertiesTo(PropertyContainer* container) override;

    Skin* editorSkin = nullptr;        // drawn in the editor when the object has no skin of its own
    QovBase* homeList = nullptr;       // the level list the object belongs in, while edited
    EditorObject* nextSelected = nullptr;
    bool bUndeletable = false;
    bool bUnduplicatable = false;
    int32_t editorObjectUID = -1;      // -1: none
};
