// The level editor's screen, over the level open for editing (THELEVEL): the level's objects
// with their UIDs, the property panel of the edited object, zoom and pan of the level camera,
// picking and dragging objects, the object keys, and saving the level as a level file into
// the user-data folder.
//
// Keys: F1 shows the list of the classes a level may hold (Ctrl+X on a class's "construct" row
// puts a new object of it under the pointer), F2 edits the level's own properties, F3 the
// editor's; with an object picked, Delete, Ctrl+V (a copy 10 units right and down, with copies
// of the objects chained to it), Ctrl+B (the picker over its skin or reference image), Ctrl+F (flip), Ctrl+G (snap), Ctrl+Z (back to where it was picked), the arrows (one unit),
// "." and "," (draw order), Ctrl+L (links or unlinks the object under the pointer: triggers,
// formations, spawners, mixers), A (a trigger's rail distance at the pointer); a drag moves it (R held: turns, S held: scales) with the objects
// chained to it (the right button over others chains them, with Left Shift unchains them);
// Left Shift held measures from it to the pointer. A path takes A (a vertex at the pointer),
// C (close), D (drop the last vertex), L (straighten), M and N held (drag the nearest vertex or
// handle). A terrain is painted by moving the pointer with A (its top edge), Z (its bottom)
// or D (only marks) held; S smooths what was painted, Left Shift+D forgets it, Ctrl+Shift+S
// smooths the whole terrain (Ctrl+S is the save key). T held sets a collision circle's or a
// zone's radius to the pointer; Ctrl+N edits an enemy's navigation sequence, made at its first
// press. Ctrl+S saves. The wheel zooms the level about the pointer; over the panel it scrolls
// the panel instead, so that every row of a panel taller than the screen can be reached.
// The level is drawn as the game draws it, the editor's marks over it and the panel over both.
// The level object under the pointer is the input focus manager's hovered object (pickObject),
// so that the panel's pointer rows (Ctrl+G) and the link keys see it; it is the object a click
// or a key takes, and it shows as such: a yellow cross and square, its caption in front of the
// others on a dark plate. The captions of objects on one spot stand one below the other; the
// marks' texts keep their size at every zoom. The panel opens on the side of the screen away
// from the object it shows, its small groups (a position, a scale) folded into one row each.
// Refusals of the editor's actions and edits go to the status line above the help.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/WString.h"
#include "levels/EditorObject.h"
#include "math/V3.h"
#include "object/RpcCall.h"
#include "screen/Context.h"

class EditorBezierPath;
class EditorCameraRailNode;
class EditorLevel;
class EditorSpawnTrigger;
class EditorTerrain;
class EditorEnemy;
class EditorNavCommandSequence;
class EditorPropertyWidget;
class EditorResourcePicker;
class FontQuad;
class GUItheme;
class Property;
class PropertyClass;
class PropertyPointer;

class ContextEditor : public Context, public LevelEditorState {
public:
    // A record of its own, so that what checks an object's class (a call aimed at the editor
    // screen) never takes another screen for it.
    QOV_DECLARE_RUNTIME_CLASS();

    // Opens `level` (owned from now on) for editing: THELEVEL and the level's editor pointer
    // are set, the next editor UID follows the highest one in the level. `savePath` is where
    // Ctrl+S writes; `theme` draws the panel (not owned).
    ContextEditor(EditorLevel* level, const WString& savePath, GUItheme* theme);
    ~ContextEditor() override;

    // THELEVEL's editor screen, null while no level is being edited.
    static ContextEditor* current();

    // The panel shows the object's properties (null: none); editing the edited object again
    // changes nothing.
    void editObject(QovBase* object);
    QovBase* editedObject() const { return edited_; }
    // The same at the start of the next tick: for panel rows, which the rebuild deletes.
    void editObjectLater(QovBase* object) {
        pendingEdit_ = object;
        bPendingEdit_ = true;
    }
    // A member object that a sub-object row shows (`row` its descriptor), edited like
    // editObjectLater; while it is edited the panel's header and the refusals of its rows name
    // it by the row's path in the object that holds it ("appearRail activationLength of
    // EditorTentacle 208").
    void editMemberLater(QovBase* member, const Property* row);
    // The widget tree of a descriptor tree. A container of up to four plain values (a position,
    // a scale, the object's state) starts folded and shows the values on its row.
    static EditorPropertyWidget* makeGUI(Property* p, GUItheme* theme);
    // How the editor names an object: a level object by its class and editor UID
    // ("EditorEnemyChick 27"), any other by its class. The panel's header and reference rows
    // and the captions in the level use it.
    static WString objectName(const QovBase* object);
    // The panel shows the class list: one folded row per class a level may hold, sorted by
    // name, each with a fresh prototype (one editor UID each).
    void showClassConstructors();
    // Puts the entry's prototype into its home list in the level, under the pointer at depth
    // 0; the entry holds no prototype afterwards (a second time does nothing).
    void insertPrototype(PropertyClass* entry);
    // Ctrl+V: copies of the object and of the objects chained to it (those that may be
    // duplicated), each after its source and moved by (10, -10); the first copy is edited and
    // the others are chained to it.
    void duplicate(EditorObject* source);
    int32_t takeEditorObjectUID() override { return nextEditorObjectUID++; }
    void setEditorCamera(float x, float y, float z);
    void relayoutPanel();
    // One wheel movement over the panel (120 a notch, positive away from the user): three rows
    // a notch, up to show the rows below and down to show those above; the panel stops where
    // its last row sits above the help line, or its first row at its home.
    void scrollPanel(float wheel);
    void openPicker(PropertyPointer* field);
    // Writes the level, with the editor screen's name, camera and counter as its last child, to
    // the save path atomically; false (the old file kept) when it cannot be written. The result
    // is shown on the status line and logged. A file at the save path that is no level the game
    // would read (a damaged save the editor was opened on) is first kept as NAME.corrupt; a level
    // there that the editor neither opened nor wrote (the designer's own, under the name the
    // level was given) is first kept as a copy, "NAME-1.lev" or the next free number. When
    // either cannot be kept, nothing is written.
    bool save();
    // The level's file as save writes it.
    std::vector<uint8_t> levelBytes();
    // The level was read from that file (path and bytes; empty: it was made new) and named: a
    // save there writes over it, and the level counts as unchanged from here.
    void openedAs(const WString& path, const std::vector<uint8_t>& bytes);
    // Whether the level or its name changed since it was opened or last saved (the view and the
    // counter are not edits).
    bool hasUnsavedEdits();
    // Whether a level's name can name its file in the saves' folder: 1 to 64 letters, digits,
    // "_" and "-".
    static bool isFileLevelName(const WString& name);
    // The editor camera's depths: the nearest and the deepest view.
    static constexpr float kNearestView = -25.0f;
    static constexpr float kDeepestView = -6400.0f;

    // A wheel step about the level point m under the pointer: in halves the depth, out
    // doubles it, within -6400 .. -25; m stays under the pointer.
    static V3 zoomedCamera(V3 camera, V3 m, bool in);

    // The "showClassConstructors" action: the class list at the start of the next tick (the
    // action's own row goes with the panel it replaces).
    void local_showClassConstructors() { bPendingClasses_ = true; }
    // Ctrl+N on an enemy: its navigation sequence, made when it has none (in the enemy's list
    // right after it, 32 right of and 32 below it); the sequence is then edited.
    EditorNavCommandSequence* navigatorOf(EditorEnemy* enemy);
    // The level object under the pointer: the one whose origin is nearest within 16 screen
    // pixels, else the last one drawn whose outline holds the pointer; null when none.
    EditorObject* objectUnderPointer() const;
    // Every level object under the pointer in that order, topmost first: the hovered object,
    // then (Tab held) the one below it.
    std::vector<EditorObject*> objectsUnderPointer() const;
    // The level object a click or a key takes and the editor highlights: the input focus
    // manager's hovered object when that is one of the level's (none over the panel); without
    // a focus manager, the object under the pointer.
    EditorObject* hoveredObject() const;
    // Where the captions of objects whose crosses lie at the given screen points go (screen
    // points, one per cross, in the same order): below the cross, and for crosses within four
    // pixels of a spot taken first, one line below the caption before, so that none prints
    // over another.
    static std::vector<V3> stackCaptions(const std::vector<V3>& crosses, float lineStep);
    // Where the panel opens for an object: at panelAnchor on the right, or mirrored on the left
    // when the object lies under the panel's place there.
    V3 panelHomeFor(QovBase* object);
    // Which file is open and where the level saves, for the line above the status line (it
    // stays in view while values are taken).
    WString fileLine() const;
    // The text as lines no wider than `width` (measured by `widthOf`): broken at spaces, and a
    // word wider than a line (a long path) after one of its "/", else where the line is full.
    static std::vector<WString> wrapToWidth(const WString& text, float width,
                                            const std::function<float(const WString&)>& widthOf);
    // A console line of the game's level code while a level is being edited (a refused action):
    // its message goes to the status line.
    void showConsoleLine(const WString& line);
    // Whether a level point lies inside the object's look (its editor icon when it has none; a
    // terrain's band between its edges).
    static bool outlineHolds(EditorObject* object, V3 point);

    // The window's close with unsaved edits asks first, in a box over the editor: save (and
    // close once saved), discard (close), or Escape back to editing. Without unsaved edits,
    // or for a level no longer edited, the window closes.
    bool mayCloseWindow() override;
    // A shutdown signal with unsaved edits: the level is written beside its save under a name
    // of its own (keptEditsName), the save itself left as it is; logged and said on stderr.
    void keepUnsavedWorkAtShutdown() override;
    // The n-th name (from 1) under which unsaved edits of the level saved at savePath are kept:
    // "NAME.unsaved.lev", then "NAME.unsaved-2.lev" and so on.
    static WString keptEditsName(const WString& savePath, int32_t n);
    // For the status line when a level is opened: the newest edits kept by a shutdown beside
    // its save that are newer than the save (none once a save came after them), and how to open
    // them; empty when there are none. The file `opened` (when it is one of them) is not named.
    static WString keptEditsNote(const WString& savePath, const WString& opened);
    // The command that opens the level file at `path` in the editor, as it works when pasted
    // into a shell: the program's whole path and the file's, each quoted as the shell needs.
    static WString editLevelCommand(const WString& path);

    void tickContents(double time, double dt) override;
    void renderContents() override;
    bool handleEventUp(QovEvent* event) override;
    // The panel's rows first, then the level object under the pointer: the level hangs in no
    // screen, so without it the input focus manager would never see its objects hovered (the
    // pointer rows' Ctrl+G, the link gesture and the rows' highlight look at the hover).
    QovBase* pickObject(int* counter) override;
    void addPropertiesTo(PropertyContainer* container) override;

    EditorLevel* level;
    WString savePath;
    WString levelName = u"none";
    bool bAnimatePreview = false;
    int32_t snapGridSize = 16;
    EditorResourcePicker* picker;
    V3 focusStartPosition;
    int32_t nextEditorObjectUID = 0;
    QovBase* propertyHolder;
    QovBase* guiHolder;
    V3 panelAnchor;
    V3 panelPosition;
    V3 editorCamera;
    WString statusLine;

private:
    void pick();
    // After the level's name was typed (F3): a name that can name a file moves the save path to
    // "<name>.lev" in the same folder; any other is taken back with the reason on the status line.
    void renameLevel();
    // What the close question's answer asks for, once its box has closed.
    void answerClose();
    // Keeps what lies at the save path and may not be written over (see save), with a note for
    // the status line; false, with the reason in `note`, when it cannot be kept.
    bool keepWhatIsThere(WString& note);
    // The level's bytes without the editor screen, and its name: what an edit changes.
    std::vector<uint8_t> editsFingerprint();
    // Whether the input focus is a row of the panel (its keys are then the panel's).
    bool panelHasFocus() const;
    // A panel edit, key or drag that leaves the edited object's transform with a fault (a scale
    // that is not a number, a negative one or none without an inverse where one is kept) is
    // taken back, with the reason on the status line; true when it was.
    bool refuseFaultyTransform();
    // A move of the edited trigger (a drag, the arrows, A) gave it another rail distance: the
    // status line says the new one and the one it had before the moves.
    void sayTriggerDistance(EditorSpawnTrigger* trigger, float before);
    void chainSelection();
    void dragEdited();
    void pathKeys(EditorBezierPath* path);
    void terrainKeys(EditorTerrain* terrain);
    // T held alone: the edited collision circle's or zone's radius reaches the pointer.
    void radiusKeys(EditorObject* object);
    void objectKeys();
    void drawLevelObjects();
    void drawTrigger(EditorSpawnTrigger* trigger);
    // What the object's kind shows in the editor: arrows to what it links (a spawner's enemy
    // with its count, a formation's numbered members, a mixer's types, ice rocks' path, an
    // enemy's moves), a collision circle's or a zone's circle.
    void drawObjectMarks(EditorObject* object);
    void drawRailNode(EditorCameraRailNode* node, EditorCameraRailNode* next);
    // What each key does, for the help lines at the bottom of the screen (the key names are
    // the input's, in the player's language); the second line is the edited object's own keys,
    // the last says where the level saves and how a planet plays it.
    static std::vector<WString> helpLines(const QovBase* edited);
    void drawPath(EditorBezierPath* path);
    void drawSelection(EditorObject* object);
    // A text of the marks at a level point, moved by (dx, dy) screen pixels; a link's number
    // is drawn larger, on a dark plate.
    void addMarkText(V3 at, float dx, float dy, uint32_t colour, uint32_t flags, const WString& text, bool bLink = false);
    // The marks' texts and the objects' captions, in the screen's coordinates.
    void drawMarkTexts();
    EditorObject* editedEditorObject() const;
    static EditorObject* duplicateOne(EditorObject* source);

    GUItheme* theme_;
    QovBase* edited_ = nullptr;
    bool dragging_ = false;
    // The pointer's way in this tick while the left button was held, in the level.
    bool bHeldLeft_ = false;
    V3 dragFrom_, dragTo_;
    bool bPanelDrag_ = false;
    float panelHeight_ = 0.0f; // of the panel as last laid out
    std::unique_ptr<PropertyPointer> skinSlot_; // what Ctrl+B's picker sets
    QovBase* pendingEdit_ = nullptr;
    bool bPendingEdit_ = false;
    bool bPendingClasses_ = false;
    V3 lastTransform_[3]; // the edited object's position, rotation and scale as last ticked
    struct MarkText {
        V3 at; // in the level
        float dx, dy;
        uint32_t colour, flags;
        WString text;
        bool bLink;
    };
    struct Caption {
        V3 at; // the object's origin in the level
        uint32_t colour;
        WString text;
        bool bHovered;
    };
    std::vector<MarkText> markTexts_; // of the frame being drawn
    std::vector<Caption> captions_;
    WString lastLevelName_; // the level's name before this tick's edits
    bool bAskingToClose_ = false; // the close question is up
    int32_t closeAnswer_ = -1;    // its answer: 0 save, 1 discard, -1 back to editing
    const EditorSpawnTrigger* movedTrigger_ = nullptr; // the trigger sayTriggerDistance spoke of last
    float movedTriggerFrom_ = 0.0f;                    // and its distance before those moves
    QovBase* pendingMember_ = nullptr;                 // editMemberLater's member, until it is edited
    WString pendingMemberPath_, pendingMemberOwner_;
    WString memberPath_;               // the edited member object's path in its holder ("appearRail"); empty for others
    WString memberOwner_;              // and its holder's name
    WString knownPath_;                // the file the editor opened or last wrote
    std::vector<uint8_t> knownBytes_;  // and its bytes
    std::vector<uint8_t> savedLevel_;  // editsFingerprint when opened or last saved
};

QOV_DECLARE_RPC(ContextEditorRpcShowClassConstructors, &ContextEditor::local_showClassConstructors, RPC::BOTH_SIDES);
