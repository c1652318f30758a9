// The base of every object a level is made of (scenery, rail nodes, triggers, enemy
// placements, navigation commands): a drawable with an editor UID, by which game code and the
// network name it within its level, and the two editing guards. Level files store its
// properties in declaration order (LEVEL_FORMAT.md).
#pragma once

#include <cstdint>
#include <memory>

#include "base/WString.h"
#include "object/RpcCall.h"
#include "render/Renderable.h"

class EditorLevel;
class PropertyPointer;
class QovInput;
class Skin;

// What the editor screen of the level being edited offers its objects.
class LevelEditorState {
public:
    // The next editor UID (the counter then grows by one).
    virtual int32_t takeEditorObjectUID() = 0;

protected:
    ~LevelEditorState() = default;
};

class EditorObject : public Renderable {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // While a level is being edited a new object takes the editor's next UID; otherwise the
    // UID stays -1 until a level file (or the level generator) gives it one.
    EditorObject();

    // Renderable's, then "editorObjectUID" (shown read-only), "bUndeletable", "bUnduplicatable"
    // and the "construct" action (no data: it writes nothing into a level file).
    void addPropertiesTo(PropertyContainer* container) override;
    // While a level is being edited: records the object's home list (homeListIn).
    void netPostReplicate() override;
    // The list of `level` that an object of this class belongs in: the misc list, unless the
    // class lives elsewhere.
    virtual QovBase* homeListIn(EditorLevel* level);
    // The body of the construct action: only ever run in the editor (fatal "THELEVEL!=NULL"
    // otherwise; refused when a peer's call runs it). Classes that build something from their properties have their own action.
    void local_construct();
    // The image the editor's skin choice (Ctrl+B) sets: a descriptor of the object's skin
    // pointer, or null when the object owns its skin (a skin made from its properties).
    // Classes drawn through a reference image offer that instead.
    virtual std::unique_ptr<PropertyPointer> getSkinSlot();
    // Rebuilds what the object derives from its properties (base: updateVisuals).
    virtual void onEdited();
    // After an edit: onEdited, then onEdited of every object of the edited level that refers
    // to this one (a plant grown along an edited path grows again).
    void notifyEdited();
    // A change published to the object (the resource picker's choice): notifyEdited.
    bool handleEvent(QovEvent* event) override;
    // Reading: a transform with a fault (transformFault: a scale that is not a number, or one
    // that cannot be inverted on an object that keeps the inverse) makes the read fail (the
    // packet's error) instead of ending the program; the level reader then names the object
    // (LevelFile.h).
    void netSerialize(Packet* packet) override;

    Skin* editorSkin = nullptr;        // drawn in the editor when the object has no skin of its own
    QovBase* homeList = nullptr;       // the level list the object belongs in, while edited
    EditorObject* nextSelected = nullptr;
    bool bUndeletable = false;
    bool bUnduplicatable = false;
    int32_t editorObjectUID = -1;      // -1: none

    // --- Editing: what the level editor does to an object (game/front/editor drives it) ---
    // Moves the object (position += d) and tells its referrers.
    virtual void editorTranslate(float dx, float dy, float dz);
    // A key of the object's own class while it is the edited object: `hovered` is the level
    // object under the pointer (may be null), `pointer` the pointer in level coordinates. True
    // when the class took the key (the editor then publishes the edit); base: none.
    virtual bool onEditorKey(const QovInput& input, EditorObject* hovered, const V3& pointer);
    // The link gesture: L went down this frame with Ctrl alone.
    static bool isLinkGesture(const QovInput& input);
    // The link toggle of triggers and formations: an object in a slot leaves it (the later
    // slots move down, the last is cleared); another goes into the first empty slot, the last
    // slot when all are full.
    template <class T> static void toggleLink(T** slots, int count, T* object) {
        for (int i = 0; i < count; ++i)
            if (slots[i] == object) {
                for (int j = i; j + 1 < count; ++j) slots[j] = slots[j + 1];
                slots[count - 1] = nullptr;
                return;
            }
        for (int i = 0; i < count; ++i)
            if (!slots[i]) {
                slots[i] = object;
                return;
            }
        slots[count - 1] = object;
    }
    // Whether the object's transform can be inverted (no scale of 0 or too near it): objects
    // that keep the inverse (terrains, their decorations) cannot take one that cannot.
    bool hasInvertibleTransform();
    // What is wrong with the object's transform for a level, in words ("a scale of 0"); empty
    // when nothing is. A scale, position or turn must be finite numbers on every object, and
    // the transform of an object that keeps the inverse (a terrain, its decorations) must have
    // a finite one and no negative scale (a scale outside its declared range is left to the
    // range's check).
    WString transformFault();
    // Whether each scale component lies in its declared range.
    bool scaleInRange() const;
    void editorSetRotation(float x, float y, float z);
    void editorSetScale(float x, float y, float z);
    // Ctrl+G: a coordinate snapped to the grid, the half grid added in integer arithmetic and
    // the quotient truncated towards 0 (grid 16: 7 -> 0, 8 -> 16, -9 -> 0, -24 -> -16).
    static float snapToGrid(float value, int32_t grid);
    // Ctrl+F: normal -> mirrored in x -> mirrored in y -> normal.
    static V3 flippedScale(V3 scale);
    // A scale component is kept at least 0.01 away from 0 (0 itself becomes -0.01) and within
    // its declared range.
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

QOV_DECLARE_RPC(EditorObjectRpcConstruct, &EditorObject::local_construct, RPC::BOTH_SIDES);

// The level open in the editor (null: none; in play it stays null).
inline EditorLevel* THELEVEL = nullptr;

// The editor screen of the level being edited; null while no level is edited (in play).
LevelEditorState* levelEditorState();
