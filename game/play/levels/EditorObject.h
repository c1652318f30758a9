// The base of every object a level is made of (scenery, rail nodes, triggers, enemy
// placements, navigation commands): a drawable with an editor UID, by which game code and the
// network name it within its level, and the two editing guards. Level files store its
// properties in declaration order (LEVEL_FORMAT.md).
#pragma once

#include <cstdint>

#include "render/Renderable.h"

class EditorLevel;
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

    // --- Editing: what the level editor does to an object (game/front/editor drives it) ---
    // Moves the object (position += d) and tells its referrers.
    void editorTranslate(float dx, float dy, float dz);
    void editorSetRotation(float x, float y, float z);
    void editorSetScale(float x, float y, float z);
    // Ctrl+G: a coordinate snapped to the grid, the half grid added in integer arithmetic and
    // the quotient truncated towards 0 (grid 16: 7 -> 0, 8 -> 16, -9 -> 0, -24 -> -16).
    static float snapToGrid(float value, int32_t grid);
    // Ctrl+F: normal -> mirrored in x -> mirrored in y -> normal.
    static V3 flippedScale(V3 scale);
    // A scale component is kept at least 0.01 away from 0 (0 itself becomes -0.01).
    static float limitScale(float value);
    // The scale after a drag with the S key, from the pointer now and before in the object's
    // local frame and the pointer's movement: uniform unless Shift (1); Alt (3) changes only
    // the axis of the larger movement; Ctrl (2) resets to 1.
    static V3 draggedScale(V3 scale, V3 currentLocal, V3 previousLocal, V3 movement, int32_t modifiers);
    // The z rotation after a drag with the R key, in [0, 2 pi).
    static float draggedRotation(float rotationZ, V3 position, V3 current, V3 previous);
    // Reordering within the parent (drawn later = in front); a null target moves to the end
    // (the front) and on from the last place into the next layer of the edited level.
    void moveProxyAfter(EditorObject* target);
    void moveProxyBefore(EditorObject* target);
};

// The level open in the editor (null: none; in play it stays null).
inline EditorLevel* THELEVEL = nullptr;
