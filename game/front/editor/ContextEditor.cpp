// The editor screen: opening, the panel, camera, picking, the object keys, drawing and saving.
#include "editor/ContextEditor.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "base/Format.h"
#include "base/Log.h"
#include "base/Text.h"
#include "camera/Camera.h"
#include "camera/CameraDisplay.h"
#include "controller/GameHooks.h"
#include "core/Console.h"
#include "core/Qov.h"
#include "editor/BezierPathEditing.h"
#include "editor/EditorPropertyWidget.h"
#include "editor/EditorPropertyWidgetAction.h"
#include "editor/EditorPropertyWidgetBitflag.h"
#include "editor/EditorPropertyWidgetBool.h"
#include "editor/EditorPropertyWidgetClass.h"
#include "editor/EditorPropertyWidgetEnum.h"
#include "editor/EditorPropertyWidgetGroup.h"
#include "editor/EditorPropertyWidgetPointer.h"
#include "editor/EditorPropertyWidgetSubObject.h"
#include "editor/EditorPropertyWidgetText.h"
#include "editor/EditorResourcePicker.h"
#include "font/FontQuad.h"
#include "global/GlobalUtilities.h"
#include "input/InputFocusManager.h"
#include "input/QovInput.h"
#include "io/FileUtils.h"
#include "io/SetAsideFiles.h"
#include "io/UserFile.h"
#include "levels/placements/EditorBezierPath.h"
#include "levels/EditorCameraRailNode.h"
#include "levels/placements/EditorCollisionCircle.h"
#include "levels/placements/EditorEnemy.h"
#include "levels/placements/EditorEnemyContainer.h"
#include "levels/placements/EditorEnemyIceRocks.h"
#include "levels/placements/EditorEnemyMixer.h"
#include "levels/placements/EditorNavCommandSequence.h"
#include "levels/EditorParallaxLayer.h"
#include "levels/EditorScreenRecord.h"
#include "levels/EditorSpawnTrigger.h"
#include "levels/EditorTerrain.h"
#include "levels/placements/EditorZone.h"
#include "levels/EditorLevel.h"
#include "levels/EditorObject.h"
#include "levels/LevelEnumProperty.h"
#include "levels/file/LevelFile.h"
#include "levels/file/LevelLoader.h"
#include "math/Matrix4.h"
#include "object/QovEvent.h"
#include "plat/KeyCodes.h"
#include "property/PropertyBitflag.h"
#include "property/PropertyBool.h"
#include "property/PropertyClass.h"
#include "property/PropertyContainer.h"
#include "property/PropertyDWORD.h"
#include "property/PropertyDouble.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
#include "property/PropertyPointer.h"
#include "property/PropertyRPC.h"
#include "property/PropertyRPCBase.h"
#include "property/PropertyReferenceBase.h"
#include "property/PropertySubObject.h"
#include "property/PropertyText.h"
#include "property/PropertyUColor.h"
#include "property/PropertyUString.h"
#include "render/DrawFunctions.h"
#include "render/Skin.h"
#include "render/device/RenderDevice.h"
#include "resource/ResourceManager.h"
#include "screens/ContextManager.h"
#include "screens/ContextMessageBox.h"
#include "services/GameServices.h"
#include "util/SystemPaths.h"
#include "world/ClassIdsLevels.h"

namespace {

int32_t screenW() { return CameraDisplay::current().screenWidth; }
int32_t screenH() { return CameraDisplay::current().screenHeight; }

// Every editor object of the level, depth first in child order.
void forEachEditorObject(QovBase* root, const std::function<void(EditorObject*)>& visit) {
    for (BasicLink* c = root ? root->firstChild : nullptr; c; c = c->next) {
        if (c->bDeleted) continue;
        auto* child = static_cast<QovBase*>(c);
        if (auto* object = dynamic_cast<EditorObject*>(child)) visit(object);
        forEachEditorObject(child, visit);
    }
}

void say(const WString& line) {
    if (qov && qov->pConsole) qov->pConsole->print(u"%s", line);
}

// Where the object's origin lies in the level, through its transform alone: a mesh skin's
// warp is not consulted (a decoration's mesh may not be laid out yet).
V3 worldPositionOf(EditorObject* object) {
    V3 at;
    v3TransformCoord(at, V3(), object->xform);
    return at;
}

// A level point in an object's own space. Most objects keep no inverse of their transform (it
// is asked for only where play needs it), so the editor inverts it here; a transform without
// an inverse (a scale of 0 from a file) maps every point to the object's origin.
V3 toLocal(Renderable* object, V3 world) {
    V3 out;
    if (object->bHasInvXform) return *object->world2local(&out, world.x, world.y, world.z);
    Matrix4 inverse;
    if (!matrixInverse(inverse, nullptr, object->xform)) return out;
    v3TransformCoord(out, world, inverse);
    return out;
}

bool inChainOf(const EditorObject* head, const EditorObject* object) {
    for (const EditorObject* o = head->nextSelected; o; o = o->nextSelected)
        if (o == object) return true;
    return false;
}

// Takes `object` out of head's selection chain; false when it was not in it.
bool unchain(EditorObject* head, EditorObject* object) {
    for (EditorObject* o = head; o->nextSelected; o = o->nextSelected)
        if (o->nextSelected == object) {
            o->nextSelected = object->nextSelected;
            object->nextSelected = nullptr;
            return true;
        }
    return false;
}

void drawSprite(const char16_t* name, V3 at, float scale, uint32_t colour) {
    Skin* skin = qov && qov->pResourceManager ? qov->pResourceManager->find<Skin>(false, name) : nullptr;
    if (!skin) return;
    Renderable mark;
    mark.setSkin(skin);
    mark.color = colour;
    mark.setPosition(at.x, at.y, at.z);
    mark.setScale(scale, scale, 1.0f);
    mark.updateVisuals();
    mark.render();
    mark.setSkin(nullptr);
}

// The editor's circle around a level point: its sprite scaled to the radius, or a square
// where the sprite is missing.
void drawCircleMark(V3 centre, float radius, uint32_t colour) {
    Skin* circle = qov && qov->pResourceManager ? qov->pResourceManager->find<Skin>(false, u"editor_circle:0") : nullptr;
    const float width = circle ? circle->width : 0.0f;
    if (width > 0.0f)
        drawSprite(u"editor_circle:0", centre, 2.0f * radius / width, colour);
    else
        drawRectOutline(DrawRect{centre.x - radius, centre.y + radius, centre.x + radius, centre.y - radius}, colour);
}

// Whether the object hangs in one of the level's parallax layers (drawn by its layer).
bool inLayer(EditorLevel* level, QovBase* object) {
    for (QovBase* o = object; o; o = o->getParent())
        for (EditorParallaxLayer* layer : level->layers)
            if (o == layer) return true;
    return false;
}

bool isUnder(QovBase* object, QovBase* root) {
    for (QovBase* o = object; o; o = o->getParent())
        if (o == root) return true;
    return false;
}

// Crosses this many screen pixels apart or less share one spot: their captions would print over
// each other, so they stand one below the other.
constexpr float kCaptionSpot = 4.0f;

// The game's console lines pass through the editor while it is open (its actions' refusals go
// to the status line), then on to whoever took them before.
void (*consoleLineBeforeEditor)(const WString& line) = nullptr;

void editorConsoleLine(const WString& line) {
    if (ContextEditor* editor = ContextEditor::current()) editor->showConsoleLine(line);
    if (consoleLineBeforeEditor) consoleLineBeforeEditor(line);
}

// A level file's path without its ".lev".
WString levelStem(const WString& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, u".lev") == 0 ? path.substr(0, path.size() - 4) : path;
}

// The status line's sentence for text a typed-value row's descriptor refused: the text, the
// row's name (with its groups': "scale x"), the object and what the row takes, in the level
// reader's words for a value outside its range.
WString refusedTextLine(const EditorPropertyWidgetText* row, const WString& object, const WString& memberPath) {
    const Property* p = row->property;
    const RuntimeClass* cls = p->getRuntimeClass();
    WString takes = u"a number";
    if (const PropertyRange* range = p->valueRange())
        takes = rangeWords(*range, p->takesWholeNumbers());
    else if (cls == &PropertyDWORD::classRecord || cls == &PropertyUColor::classRecord)
        takes = u"a hexadecimal number";
    const WString path = memberPath.empty() ? propertyPath(p) : memberPath + u" " + propertyPath(p);
    return refusedValueLine(row->refused, path, object, takes);
}

// A container of up to four plain values: its row shows them, folded.
bool isSmallValueGroup(Property* p) {
    int count = 0;
    for (BasicLink* c = p->firstChild; c; c = c->next, ++count) {
        const RuntimeClass* cls = static_cast<QovBase*>(c)->getRuntimeClass();
        if (cls != &PropertyInt::classRecord && cls != &PropertyFloat::classRecord && cls != &PropertyDouble::classRecord &&
            cls != &PropertyDWORD::classRecord)
            return false;
    }
    return count > 0 && count <= 4;
}

} // namespace

// No factory: an editor screen belongs to the level it opened and is made only with it.
QOV_RUNTIME_CLASS(ContextEditor, Context, nullptr)
QOV_RPC_CLASS(ContextEditorRpcShowClassConstructors, class_ids::ContextEditorRpcShowClassConstructors)

ContextEditor::ContextEditor(EditorLevel* level, const WString& savePath, GUItheme* theme)
    : level(level), savePath(savePath), picker(new EditorResourcePicker()), propertyHolder(new QovBase()),
      guiHolder(new QovBase()), theme_(theme) {
    propertyHolder->bSkipSerialization = true;
    guiHolder->bSkipSerialization = true;
    addChild(propertyHolder);
    addChild(guiHolder);
    const int32_t w = screenW() / 2, h = screenH() / 2;
    panelAnchor = V3(float(w - 110), float(h - 10), 0.0f);
    panelPosition = panelAnchor;
    editorCamera = V3(0.0f, 0.0f, -float(w));
    clearColour = 0xFF000000u;
    THELEVEL = level;
    level->editor = this;
    if (gameHooks().consoleLine != &editorConsoleLine) {
        consoleLineBeforeEditor = gameHooks().consoleLine;
        gameHooks().consoleLine = &editorConsoleLine;
    }
    // A level saved by the editor resumes with its name, its view and its counter; the counter
    // never hands out a number an object of the level has (a file may hold a smaller one).
    if (EditorScreenRecord* stored = level->storedEditor.get()) {
        if (isFileLevelName(stored->levelName)) levelName = stored->levelName;
        nextEditorObjectUID = stored->nextEditorObjectUID;
        editorCamera = stored->editorCamera;
        editorCamera.z = std::clamp(editorCamera.z, kDeepestView, kNearestView);
        level->storedEditor.reset();
    }
    forEachEditorObject(level, [this](EditorObject* o) {
        nextEditorObjectUID = std::max(nextEditorObjectUID, o->editorObjectUID + 1);
    });
    setEditorCamera(editorCamera.x, editorCamera.y, editorCamera.z);
    level->refreshRail();
    lastLevelName_ = levelName;
    savedLevel_ = editsFingerprint();
}

ContextEditor::~ContextEditor() {
    editObject(nullptr);
    if (gameHooks().consoleLine == &editorConsoleLine) {
        gameHooks().consoleLine = consoleLineBeforeEditor;
        consoleLineBeforeEditor = nullptr;
    }
    delete picker;
    if (THELEVEL == level) THELEVEL = nullptr;
    level->editor = nullptr;
    level->destroy();
}

ContextEditor* ContextEditor::current() {
    return THELEVEL ? dynamic_cast<ContextEditor*>(THELEVEL->editor) : nullptr;
}

bool ContextEditor::isFileLevelName(const WString& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char16_t c : name)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-'))
            return false;
    return true;
}

V3 ContextEditor::zoomedCamera(V3 c, V3 m, bool in) {
    const float z = std::clamp((in ? 0.5f : 2.0f) * c.z, kDeepestView, kNearestView);
    const float dx = m.x - c.x, dy = m.y - c.y;
    return V3(c.x + dx - dx * z / c.z, c.y + dy - dy * z / c.z, z);
}

void ContextEditor::setEditorCamera(float x, float y, float z) {
    editorCamera = V3(x, y, z);
    level->setCameraPosition(x, y, z);
    level->camera->tick(0.0, 0.0);
    // The layers draw their scenery through their own cameras, which follow the level's.
    for (EditorParallaxLayer* layer : level->layers)
        if (layer) layer->camera->tick(0.0, 0.0);
}

EditorPropertyWidget* ContextEditor::makeGUI(Property* p, GUItheme* theme) {
    const RuntimeClass* cls = p->getRuntimeClass();
    EditorPropertyWidget* widget = nullptr;
    bool withChildren = false;
    if (cls == &PropertyContainer::classRecord) {
        auto* group = new EditorPropertyWidgetGroup(p, theme, true);
        if (isSmallValueGroup(p)) group->bExpanded = false;
        widget = group;
        withChildren = true;
    } else if (p->isKindOf(&PropertyRPCBase::classRecord)) {
        widget = new EditorPropertyWidgetAction(p, theme);
        withChildren = true;
    } else if (cls == &PropertyClass::classRecord) {
        widget = new EditorPropertyWidgetClass(p, theme);
        withChildren = true;
    } else if (cls == &PropertyBool::classRecord) {
        widget = new EditorPropertyWidgetBool(p, theme);
    } else if (cls == &PropertySubObject::classRecord) {
        widget = new EditorPropertyWidgetSubObject(p, theme);
    } else if (cls == &PropertyPointer::classRecord || cls == &PropertyReferenceBase::classRecord) {
        widget = new EditorPropertyWidgetPointer(p, theme);
    } else if (cls == &PropertyEnumBase::classRecord) {
        auto* levelEnum = dynamic_cast<LevelEnumProperty*>(p);
        widget = new EditorPropertyWidgetEnum(p, theme, levelEnum ? levelEnum->count : 0, nullptr);
    } else if (cls == &PropertyBitflag::classRecord) {
        auto* flags = static_cast<PropertyBitflag*>(p);
        widget = new EditorPropertyWidgetBitflag(p, theme, flags->pData, static_cast<const char16_t* const*>(flags->flagTable));
    } else if (cls == &PropertyInt::classRecord || cls == &PropertyFloat::classRecord ||
               cls == &PropertyDouble::classRecord || cls == &PropertyUString::classRecord ||
               cls == &PropertyDWORD::classRecord || cls == &PropertyUColor::classRecord) {
        widget = new EditorPropertyWidgetText(p, theme);
    } else {
        widget = new EditorPropertyWidget(p, theme);
    }
    if (withChildren)
        for (BasicLink* c = p->firstChild; c; c = c->next)
            if (auto* child = dynamic_cast<Property*>(static_cast<QovBase*>(c))) widget->addItem(makeGUI(child, theme));
    return widget;
}

WString ContextEditor::objectName(const QovBase* object) { return levelObjectName(object); }

void ContextEditor::editMemberLater(QovBase* member, const Property* row) {
    const WString path = propertyPath(row);
    const bool nested = !memberPath_.empty();
    pendingMemberPath_ = nested ? memberPath_ + u" " + path : path;
    pendingMemberOwner_ = nested ? memberOwner_ : objectName(edited_);
    editObjectLater(member);
    pendingMember_ = member;
}

void ContextEditor::editObject(QovBase* object) {
    if (object && object == edited_) return;
    for (QovBase* holder : {propertyHolder, guiHolder})
        while (holder->lastChild) static_cast<QovBase*>(holder->lastChild)->destroy();
    edited_ = object;
    movedTrigger_ = nullptr;
    // A member object keeps the name its holder gives it while it is edited (editMemberLater).
    const bool member = object && object == pendingMember_;
    pendingMember_ = nullptr;
    memberPath_ = member ? pendingMemberPath_ : WString();
    memberOwner_ = member ? pendingMemberOwner_ : WString();
    if (!object) return;
    // A newly edited object starts without a selection chain, a terrain without marks.
    if (auto* head = dynamic_cast<EditorObject*>(object)) head->nextSelected = nullptr;
    if (auto* terrain = dynamic_cast<EditorTerrain*>(object)) terrain->clearMarks();
    std::unique_ptr<PropertyContainer> properties = object->getProperties();
    properties->removeFlaggedProperties(0x90);
    properties->name = memberPath_.empty() ? objectName(object) : memberPath_ + u" of " + memberOwner_;
    Property* root = properties.get();
    propertyHolder->addChild(properties.release());
    guiHolder->addChild(makeGUI(root, theme_));
    panelPosition = panelHomeFor(object);
    relayoutPanel();
    // (The editor screen answers with its base's class record: it is named here.)
    say(formatString(u"Now editing %08lx (%s)", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(object)),
                     object == this ? WString(u"ContextEditor") : readableClassName(object->getRuntimeClass())));
}

void ContextEditor::showClassConstructors() {
    editObject(nullptr);
    auto* classes = new PropertyContainer(u"CLASSES", 0);
    propertyHolder->addChild(classes);
    RuntimeClassManager* registry = RuntimeClassManager::getInstance();
    registry->buildClassArray();
    for (const RuntimeClass* cls : registry->classArray) {
        // Only what a level file may hold: a level with anything else would not be saved.
        if (!cls->factory || !cls->isDerivedFrom(&EditorObject::classRecord) || !isLevelFileClass(cls)) continue;
        const WString name = readableClassName(cls);
        say(formatString(u"%d: %s", cls->classIndex, name));
        auto* entry = new PropertyClass(0, cls, name);
        BasicLink* before = classes->firstChild;
        while (before && !(static_cast<Property*>(static_cast<QovBase*>(before))->name > name)) before = before->next;
        if (before)
            classes->insertChildBefore(entry, before);
        else
            classes->addChild(entry);
    }
    guiHolder->addChild(makeGUI(classes, theme_));
    relayoutPanel();
}

void ContextEditor::insertPrototype(PropertyClass* entry) {
    auto* p = entry ? dynamic_cast<EditorObject*>(entry->prototype) : nullptr;
    if (!p) return;
    settleAsRead(p);
    if (!p->homeList) return;
    entry->prototype = nullptr;
    p->homeList->addChild(p);
    p->editorTranslate(std::trunc(level->mouse.x) - p->position.x, std::trunc(level->mouse.y) - p->position.y,
                       -p->position.z);
    p->notifyEdited();
}

EditorObject* ContextEditor::duplicateOne(EditorObject* source) {
    QovBase* parent = source->getParent();
    if (!parent || source->bUnduplicatable) return nullptr;
    EditorObject* copy = copyEditedObject(source);
    if (!copy) return nullptr;
    parent->insertChildAfter(copy, source);
    copy->editorTranslate(10.0f, -10.0f, 0.0f);
    return copy;
}

void ContextEditor::duplicate(EditorObject* source) {
    EditorObject* first = duplicateOne(source);
    if (!first) return;
    focusStartPosition = first->position;
    editObject(first);
    EditorObject* last = first;
    for (EditorObject* o = source->nextSelected; o; o = o->nextSelected)
        if (EditorObject* copy = duplicateOne(o)) {
            last->nextSelected = copy;
            last = copy;
        }
}

V3 ContextEditor::panelHomeFor(QovBase* object) {
    panelPosition = panelAnchor;
    relayoutPanel();
    auto* placed = dynamic_cast<EditorObject*>(object);
    if (!placed) return panelAnchor;
    // The panel's rectangle on the right, and a cross's reach around it.
    const V3 at = transformPointFrom(level, worldPositionOf(placed));
    const float reach = 16.0f;
    const bool covered = at.x > panelAnchor.x - 100.0f - reach && at.x < panelAnchor.x + 100.0f + reach &&
                         at.y < panelAnchor.y + reach && at.y > panelAnchor.y - panelHeight_ - reach;
    return covered ? V3(-panelAnchor.x, panelAnchor.y, panelAnchor.z) : panelAnchor;
}

void ContextEditor::relayoutPanel() {
    auto* root = guiHolder->firstChild ? dynamic_cast<EditorPropertyWidget*>(static_cast<QovBase*>(guiHolder->firstChild)) : nullptr;
    if (!root) return;
    V3 cursor = panelPosition;
    root->layout(&cursor, 200.0f);
    panelHeight_ = panelPosition.y - cursor.y;
}

void ContextEditor::scrollPanel(float wheel) {
    if (!guiHolder->firstChild || wheel == 0.0f) return;
    const float notches = std::max(1.0f, std::round(std::fabs(wheel) / 120.0f));
    const float step = 3.0f * float(EditorPropertyWidget::kLineHeight) * notches;
    // The lowest row stays clear of the help and status lines at the bottom of the screen.
    const float lowestTop = float(-screenH() / 2 + 50) + panelHeight_;
    const float y = panelPosition.y;
    // A panel dragged past a stop is not pulled back to it; it only moves no further that way.
    const float moved = wheel < 0.0f ? std::min(y + step, std::max(y, lowestTop))
                                     : std::max(y - step, std::min(y, panelAnchor.y));
    if (moved == y) return;
    panelPosition.y = moved;
    relayoutPanel();
}

void ContextEditor::openPicker(PropertyPointer* field) {
    picker->setTarget(edited_, field);
    if (GameServices* services = GameServices::installed()) services->pushScreen(picker);
}

EditorObject* ContextEditor::editedEditorObject() const { return dynamic_cast<EditorObject*>(edited_); }

std::vector<uint8_t> ContextEditor::levelBytes() {
    // The level's file holds the editor screen as its last child: what editing resumes with.
    auto stored = std::make_unique<EditorScreenRecord>();
    stored->levelName = levelName;
    stored->editorCamera = editorCamera;
    stored->nextEditorObjectUID = nextEditorObjectUID;
    Context* editor = level->editor;
    level->editor = stored.get();
    level->addChild(stored.get());
    std::vector<uint8_t> bytes = writeLevelFile(level);
    level->removeChild(stored.get());
    level->editor = editor;
    return bytes;
}

bool ContextEditor::save() {
    const std::vector<uint8_t> bytes = levelBytes();
    WString why;
    EditorLevel* check = readLevelFile(bytes.data(), int32_t(bytes.size()), why);
    bool saved = false;
    // A level the game reads but cannot play is refused like one it cannot read.
    if (check) why = triggerBeyondOneMessage(*check);
    if (check) check->destroy();
    WString kept;
    if (!check || !why.empty()) {
        statusLine = formatString(u"Level %s not saved: %s.", savePath, why);
    } else if (!keepWhatIsThere(kept)) {
        statusLine = formatString(u"Level %s not saved: %s", savePath, kept);
    } else {
        saved = writeFileAtomically(savePath, bytes.data(), bytes.size());
        // An earlier save killed between writing and renaming left its temporary file beside
        // the level; this save's own is renamed by now, another program's is not that old.
        if (saved) {
            const size_t slash = savePath.find_last_of(u'/');
            removeStaleTemporaries(slash == WString::npos ? WString(u".") : savePath.substr(0, slash),
                                   kForeignSaveSeconds);
            knownPath_ = savePath;
            knownBytes_ = bytes;
            savedLevel_ = editsFingerprint();
        }
        statusLine = saved ? formatString(u"Level saved as %s.", savePath) + kept
                           : formatString(u"Level %s cannot be written; the previous file is kept.", savePath);
    }
    say(statusLine);
    return saved;
}

std::vector<uint8_t> ContextEditor::editsFingerprint() {
    Context* editor = level->editor;
    level->editor = nullptr;
    std::vector<uint8_t> bytes = writeLevelFile(level);
    level->editor = editor;
    for (char16_t c : levelName) {
        bytes.push_back(uint8_t(c & 0xFF));
        bytes.push_back(uint8_t(c >> 8));
    }
    return bytes;
}

bool ContextEditor::hasUnsavedEdits() { return editsFingerprint() != savedLevel_; }

void ContextEditor::openedAs(const WString& path, const std::vector<uint8_t>& bytes) {
    knownPath_ = path;
    knownBytes_ = bytes;
    lastLevelName_ = levelName;
    savedLevel_ = editsFingerprint();
}

bool ContextEditor::keepWhatIsThere(WString& note) {
    note.clear();
    if (!fileExists(savePath)) return true;
    std::vector<uint8_t> old;
    WString why;
    EditorLevel* previous = readLevelBytes(savePath, old) ? readLevelFile(old.data(), int32_t(old.size()), why) : nullptr;
    if (!previous) {
        // A damaged file (a save the editor was opened on) is kept under a name of its own,
        // beside what was kept there before.
        const WString kept = moveAsideAsCorrupt(savePath);
        // The status line tells it (below), in the editor's words.
        SetAsideFiles::take([this](const SetAsideFile& file) { return file.path == savePath; });
        if (kept.empty()) {
            note = u"the damaged file there cannot be moved aside.";
            return false;
        }
        note = formatString(u" The damaged file that was there is kept as %s.", kept);
        return true;
    }
    previous->destroy();
    // The level the editor opened, or wrote itself, is written over; any other (the designer's
    // own under the name the level was given, one written there since) is first kept as a copy
    // under the first free name "NAME-N.lev" beside it.
    if (savePath == knownPath_ && old == knownBytes_) return true;
    const WString stem = levelStem(savePath);
    const WString copy =
        writeUnderFreeName([&stem](int32_t n) { return formatString(u"%s-%d.lev", stem, n); }, old.data(), old.size());
    if (copy.empty()) {
        note = u"the level that is there cannot be kept as a copy.";
        return false;
    }
    note = formatString(u" The level that was there is kept as %s.", copy);
    return true;
}

void ContextEditor::addPropertiesTo(PropertyContainer* container) {
    QovBase::addPropertiesTo(container);
    EditorScreenRecord::addStoredProperties(container, &nextEditorObjectUID, &editorCamera, &levelName);
    container->addChild(new PropertyRPC<ContextEditorRpcShowClassConstructors>(u"showClassConstructors", 0, this));
}

bool ContextEditor::handleEventUp(QovEvent* event) {
    const QovInput* input = QovInput::installed();
    // Only a drag that began on the panel moves it, and not in the frame of its press (a
    // release, a jump of the pointer and the next press can reach the program in one frame).
    if (event->kind == QovEvent::DRAG && bPanelDrag_ && input && input->mouseDown[0] && !input->isPointerPressed(0)) {
        panelPosition.x += mouseDelta.x;
        panelPosition.y += mouseDelta.y;
        relayoutPanel();
    } else if (event->kind == EditorPropertyWidget::kWidgetChanged &&
               (isUnder(event->source, guiHolder) || isUnder(event->source, propertyHolder))) {
        // A value taken (not a row folded or unfolded) clears an older refusal off the status line.
        const bool valueRow = !dynamic_cast<const EditorPropertyWidgetGroup*>(event->source);
        if (!refuseFaultyTransform()) {
            if (valueRow) {
                statusLine.clear();
                movedTrigger_ = nullptr;
            }
            if (EditorObject* object = editedEditorObject())
                object->notifyEdited();
            else if (auto* renderable = dynamic_cast<Renderable*>(edited_))
                renderable->updateVisuals();
        }
        if (edited_ == this) {
            setEditorCamera(editorCamera.x, editorCamera.y, editorCamera.z);
            renameLevel();
        }
        relayoutPanel();
    } else if (event->kind == EditorPropertyWidget::kWidgetRefused && isUnder(event->source, guiHolder)) {
        // The value stays as it was and the row shows it again; the status line says why.
        if (const auto* row = dynamic_cast<const EditorPropertyWidgetText*>(event->source)) {
            statusLine = refusedTextLine(row, memberPath_.empty() ? objectName(edited_) : memberOwner_, memberPath_);
            say(statusLine);
        }
        relayoutPanel();
    }
    return Context::handleEventUp(event);
}

void ContextEditor::renameLevel() {
    if (levelName == lastLevelName_) return;
    // The name names the level's file: a save goes to "<name>.lev" in the saves' folder, where a
    // planet's level of that name is played in its place ("--play-edited-levels").
    if (!isFileLevelName(levelName)) {
        statusLine = formatString(u"\"%s\" is refused: a level's name names its file, so it takes 1 to 64 letters, "
                                  u"digits, \"_\" and \"-\".",
                                  levelName);
        levelName = lastLevelName_;
    } else {
        const size_t slash = savePath.find_last_of(u'/');
        savePath = (slash == WString::npos ? WString() : savePath.substr(0, slash + 1)) + levelName + u".lev";
        statusLine = formatString(u"The level saves as %s.", savePath);
        lastLevelName_ = levelName;
    }
    say(statusLine);
}

bool ContextEditor::refuseFaultyTransform() {
    EditorObject* object = editedEditorObject();
    if (!object) return false;
    WString fault = object->transformFault();
    if (fault.empty()) return false;
    object->position = lastTransform_[0];
    object->rotation = lastTransform_[1];
    object->scale = lastTransform_[2];
    object->updateVisuals();
    if (fault[0] >= u'a' && fault[0] <= u'z') fault[0] = char16_t(fault[0] - u'a' + u'A');
    statusLine = formatString(u"%s is refused: %s cannot take it.", fault, objectName(object));
    say(statusLine);
    return true;
}

void ContextEditor::showConsoleLine(const WString& line) {
    // "<side> <function> |   <message>": the message alone.
    const size_t bar = line.find(u"|   ");
    statusLine = bar == WString::npos ? line : line.substr(bar + 4);
}

EditorObject* ContextEditor::hoveredObject() const {
    InputFocusManager* focus = qov ? qov->pInputFocusManager.get() : nullptr;
    if (!focus) return objectUnderPointer();
    auto* hovered = dynamic_cast<EditorObject*>(focus->getHover());
    return hovered && !hovered->bDeleted && isUnder(hovered, level) ? hovered : nullptr;
}

QovBase* ContextEditor::pickObject(int* counter) {
    if (QovBase* hit = Context::pickObject(counter)) return hit;
    if (current() != this || bIgnoreEvents) return nullptr;
    // Topmost first, so that a pick that skips one (Tab held) reaches the object below.
    for (EditorObject* object : objectsUnderPointer())
        if (--*counter < 0) return object;
    return nullptr;
}

bool ContextEditor::panelHasFocus() const {
    InputFocusManager* focus = qov ? qov->pInputFocusManager.get() : nullptr;
    QovBase* focused = focus ? focus->getFocus() : nullptr;
    return focused && (isUnder(focused, guiHolder) || isUnder(focused, propertyHolder));
}

void ContextEditor::keepUnsavedWorkAtShutdown() {
    if (current() != this || !hasUnsavedEdits()) return;
    const std::vector<uint8_t> bytes = levelBytes();
    const WString kept =
        writeUnderFreeName([this](int32_t n) { return keptEditsName(savePath, n); }, bytes.data(), bytes.size());
    const int keepError = errno;
    // What is left as it was, in words true of each case: the save where there is one, else the
    // file the level was opened from (the program's own level, a file named by its path), else
    // nothing (a new level, or one whose file was refused).
    const size_t slash = savePath.find_last_of(u'/');
    const WString folder = slash == WString::npos ? WString(u".") : savePath.substr(0, slash);
    WString left;
    if (fileExists(savePath))
        left = formatString(u"; %s is as it was", savePath);
    else if (!knownPath_.empty())
        left = formatString(u"; %s, which the level was opened from, is as it was (it saves as %s)", knownPath_,
                            savePath);
    else
        left = formatString(u"; the level has never been saved (it saves as %s)", savePath);
    const WString text = kept.empty()
                             ? formatString(u"The level's unsaved edits could not be kept in %s: %s.", folder,
                                            utf8ToWString(std::strerror(keepError)))
                             : formatString(u"The level's unsaved edits are kept as %s%s.", kept, left);
    QOV_LOG(u"%s", text);
    std::fprintf(stderr, "RaxVesperil: %s\n", wstringToUtf8(text).c_str());
}

WString ContextEditor::keptEditsName(const WString& savePath, int32_t n) {
    const WString stem = levelStem(savePath);
    return n <= 1 ? stem + u".unsaved.lev" : formatString(u"%s.unsaved-%d.lev", stem, n);
}

WString ContextEditor::keptEditsNote(const WString& savePath, const WString& opened) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path save(wstringToFileName(savePath));
    const fs::file_time_type saved = fs::last_write_time(save, error);
    const bool hasSave = !error;
    const std::string prefix = save.stem().string() + ".unsaved";
    fs::path newest;
    fs::file_time_type newestTime{};
    int32_t count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(save.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        // "NAME.unsaved.lev" or "NAME.unsaved-N.lev"
        if (name.rfind(prefix, 0) != 0 || entry.path().extension() != ".lev") continue;
        const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        if (!middle.empty() && (middle[0] != '-' || middle.find_first_not_of("0123456789", 1) != std::string::npos))
            continue;
        std::error_code timeError;
        const fs::file_time_type when = entry.last_write_time(timeError);
        if (timeError || (hasSave && when < saved)) continue;
        if (!opened.empty() && fs::equivalent(entry.path(), fs::path(wstringToFileName(opened)), timeError)) continue;
        ++count;
        if (newest.empty() || when > newestTime) newest = entry.path(), newestTime = when;
    }
    if (count == 0) return WString();
    const WString kept = utf8ToWString(newest.string());
    const WString more = count > 1 ? formatString(u" (the newest of %d)", count) : WString();
    return formatString(u" Edits that were not saved when the program was ended by a signal or lost its display are kept as %s%s: "
                        u"%s opens them.",
                        kept, more, editLevelCommand(kept));
}

WString ContextEditor::editLevelCommand(const WString& path) {
    return shellQuoted(getExecutablePath()) + u" --edit-level " + shellQuoted(path);
}

bool ContextEditor::mayCloseWindow() {
    if (current() != this) return true;
    if (bAskingToClose_) return false;
    if (!hasUnsavedEdits()) return true;
    auto* box = new ContextMessageBox();
    box->message = u"The level has unsaved edits. Save them before closing? (Escape goes back to the editor.)";
    box->firstCaption = u"Save";
    box->secondCaption = u"Discard";
    box->setAnswerTarget(this, &closeAnswer_);
    box->build();
    bAskingToClose_ = true;
    say(u"Closing: the level has unsaved edits; the editor asks whether to save them.");
    if (GameServices* services = GameServices::installed())
        services->pushScreen(box);
    else
        delete box;
    return false;
}

void ContextEditor::answerClose() {
    bAskingToClose_ = false;
    GameServices* services = GameServices::installed();
    if (closeAnswer_ == 0 && !save()) return; // the status line says why
    if (closeAnswer_ == 0 || closeAnswer_ == 1) {
        say(closeAnswer_ == 0 ? u"Closing: the level was saved." : u"Closing: the unsaved edits were discarded.");
        if (services) services->quitProgram(WString());
    }
}

void ContextEditor::tickContents(double time, double dt) {
    lastLevelName_ = levelName;
    Context::tickContents(time, dt);
    if (current() != this) return;
    // The close question answered (the editor ticks again once its box has closed).
    if (bAskingToClose_) answerClose();
    // What is derived from the rail's nodes follows them as they are added, moved and removed.
    level->refreshRail();
    if (bPendingEdit_) {
        bPendingEdit_ = false;
        editObject(pendingEdit_);
    }
    if (bPendingClasses_) {
        bPendingClasses_ = false;
        showClassConstructors();
    }
    EditorObject* ticked = editedEditorObject();
    if (ticked) {
        lastTransform_[0] = ticked->position;
        lastTransform_[1] = ticked->rotation;
        lastTransform_[2] = ticked->scale;
    }
    QovInput* input = QovInput::installed();
    if (!input) return;
    level->camera->tick(0.0, 0.0);
    level->updateMouse();
    // A drag takes the pointer's way while its button was held: a slow frame that took in the
    // pointer's move to the press, or on from the release, would drag by that move too.
    V3 from, to;
    bHeldLeft_ = input->heldPointerSegment(0, from, to);
    if (bHeldLeft_) {
        dragFrom_ = level->camera->screenToWorld(from.x, from.y, 0.0f);
        dragTo_ = level->camera->screenToWorld(to.x, to.y, 0.0f);
    }
    const V3 c = level->camera->position;
    InputFocusManager* focus = qov ? qov->pInputFocusManager.get() : nullptr;
    if (input->mouseDelta.z != 0.0f && focus && focus->getHover() && isUnder(focus->getHover(), guiHolder)) {
        scrollPanel(input->mouseDelta.z);
    } else if (input->mouseDelta.z != 0.0f) {
        const V3 z = zoomedCamera(c, level->mouse, input->mouseDelta.z > 0.0f);
        setEditorCamera(z.x, z.y, z.z);
    }
    if (input->heldPointerSegment(2, from, to)) {
        const float k = -level->camera->position.z / (float(screenW()) * 0.5f);
        const V3 p = level->camera->position;
        setEditorCamera(p.x - k * (to.x - from.x), p.y - k * (to.y - from.y), p.z);
    }
    if (input->isKeyHit(plat::DIK_F1)) {
        panelPosition = panelAnchor;
        showClassConstructors();
    }
    if (input->isKeyHit(plat::DIK_F2)) editObject(level);
    if (input->isKeyHit(plat::DIK_F3)) editObject(this);
    if (input->isKeyHitBy(plat::DIK_S, 2)) save();
    pick();
    chainSelection();
    auto* trigger = dynamic_cast<EditorSpawnTrigger*>(edited_);
    const float distanceBefore = trigger ? trigger->railActivationLength : 0.0f;
    dragEdited();
    if (auto* path = dynamic_cast<EditorBezierPath*>(edited_)) pathKeys(path);
    if (auto* terrain = dynamic_cast<EditorTerrain*>(edited_)) terrainKeys(terrain);
    if (EditorObject* object = editedEditorObject()) radiusKeys(object);
    objectKeys();
    if (trigger && trigger == edited_ && trigger->railActivationLength != distanceBefore)
        sayTriggerDistance(trigger, distanceBefore);
    // A scale the keys or a drag gave (Ctrl+F, S held) is refused as the panel refuses a typed
    // one: a terrain or its decoration mirrored would be refused by the save.
    const V3 before = lastTransform_[2];
    if (ticked && ticked == editedEditorObject() &&
        (ticked->scale.x != before.x || ticked->scale.y != before.y || ticked->scale.z != before.z))
        refuseFaultyTransform();
}

void ContextEditor::sayTriggerDistance(EditorSpawnTrigger* trigger, float before) {
    // Over a drag or several nudges the line keeps the value the trigger had before the first.
    if (movedTrigger_ != trigger) movedTriggerFrom_ = before;
    movedTrigger_ = trigger;
    statusLine = formatString(u"railActivationLength of %s is now %s, the rail distance nearest to where it was "
                              u"moved (it was %s).",
                              objectName(trigger), formatTrimmedFloat(trigger->railActivationLength),
                              formatTrimmedFloat(movedTriggerFrom_));
}

void ContextEditor::pathKeys(EditorBezierPath* path) {
    QovInput* input = QovInput::installed();
    if (input->modifiers != 0 || panelHasFocus()) return;
    const V3 at = toLocal(path, level->mouse);
    bool changed = true;
    if (input->isKeyHit(plat::DIK_A))
        path->addVertex(at.x, at.y, at.z);
    else if (input->isKeyHit(plat::DIK_C))
        path->closeLoop();
    else if (input->isKeyHit(plat::DIK_D))
        path->removeLastVertex();
    else if (input->isKeyHit(plat::DIK_L))
        BezierPathEditing::straighten(*path);
    else
        changed = false;
    // M and N drag with the pointer moving and no button down.
    const V3 d = level->mouseDelta;
    if (!input->mouseDown[0] && (d.x != 0.0f || d.y != 0.0f)) {
        if (input->isKeyDown(plat::DIK_M))
            changed = BezierPathEditing::moveNearestVertex(*path, at) || changed;
        else if (input->isKeyDown(plat::DIK_N))
            changed = BezierPathEditing::dragNearestTangent(*path, at) || changed;
    }
    // What is built along the path follows it.
    if (changed) path->notifyEdited();
}

void ContextEditor::terrainKeys(EditorTerrain* terrain) {
    QovInput* input = QovInput::installed();
    if (panelHasFocus()) return;
    bool changed = false;
    // Painting: the pointer moving with no button down and a painting key held alone.
    const V3 d = level->mouseDelta;
    if (input->modifiers == 0 && !input->mouseDown[0] && (d.x != 0.0f || d.y != 0.0f)) {
        const bool tops = input->isKeyDown(plat::DIK_A), bottoms = input->isKeyDown(plat::DIK_Z),
                   mark = input->isKeyDown(plat::DIK_D);
        if (tops || bottoms || mark)
            terrain->paintStroke(toLocal(terrain, level->previousMouse), toLocal(terrain, level->mouse), tops, bottoms,
                                 mark);
        changed = tops || bottoms;
    }
    if (input->isKeyDownBy(plat::DIK_D, 1)) {
        terrain->clearMarks();
    } else if (input->getPressedKey() == plat::DIK_S && (input->modifiers == 0 || input->modifiers == 5)) {
        // S repeats while held; Ctrl+Shift+S first marks the whole terrain.
        terrain->smoothMarked(input->modifiers == 5);
        changed = true;
    }
    if (changed) terrain->notifyEdited();
}

void ContextEditor::radiusKeys(EditorObject* object) {
    QovInput* input = QovInput::installed();
    auto* circle = dynamic_cast<EditorCollisionCircle*>(object);
    auto* zone = dynamic_cast<EditorZone*>(object);
    if ((!circle && !zone) || panelHasFocus() || !input->isKeyDownBy(plat::DIK_T, 0)) return;
    const V3 m = level->mouse, p = object->position;
    const float dx = m.x - p.x, dy = m.y - p.y, dz = m.z - p.z;
    const float radius = std::sqrt(dx * dx + dy * dy + dz * dz);
    float& field = circle ? circle->circleRadius : zone->zoneRadius;
    if (field == radius) return;
    field = radius;
    object->notifyEdited();
}

EditorNavCommandSequence* ContextEditor::navigatorOf(EditorEnemy* enemy) {
    QovBase* parent = enemy->getParent();
    if (!enemy->pNavigator && parent) {
        auto* sequence = new EditorNavCommandSequence();
        settleAsRead(sequence);
        parent->insertChildAfter(sequence, enemy);
        const V3 p = enemy->position;
        sequence->editorTranslate(p.x + 32.0f, p.y - 32.0f, p.z);
        enemy->pNavigator = sequence;
        enemy->notifyEdited();
    }
    if (enemy->pNavigator) {
        focusStartPosition = enemy->pNavigator->position;
        editObject(enemy->pNavigator);
    }
    return enemy->pNavigator;
}

void ContextEditor::pick() {
    QovInput* input = QovInput::installed();
    InputFocusManager* focus = qov ? qov->pInputFocusManager.get() : nullptr;
    if (!input->mouseDown[0]) bPanelDrag_ = false;
    // A drag ends once its release has been taken (the release's frame drags to it).
    if (!bHeldLeft_) dragging_ = false;
    if (!input->isPointerPressed(0)) return;
    if (focus && focus->getHover() && !dynamic_cast<EditorObject*>(focus->getHover())) {
        bPanelDrag_ = isUnder(focus->getHover(), guiHolder);
        return;
    }
    EditorObject* found = hoveredObject();
    if (focus) focus->setFocus(nullptr);
    if (!found) return;
    focusStartPosition = found->position;
    editObject(found);
    dragging_ = true;
}

EditorObject* ContextEditor::objectUnderPointer() const {
    const std::vector<EditorObject*> stack = objectsUnderPointer();
    return stack.empty() ? nullptr : stack.front();
}

std::vector<EditorObject*> ContextEditor::objectsUnderPointer() const {
    // First the objects whose origins lie within 16 screen pixels of the pointer, nearest first
    // (a handle that reaches small and overlapping objects; of two at one distance the one met
    // first); then those whose outline holds the pointer, the last drawn first: the layers'
    // scenery is drawn first, the other objects over it.
    const float k = -level->camera->position.z / (float(screenW()) * 0.5f);
    // The pointer where it is now: the input focus manager asks before the level's own pointer
    // has followed this frame's moves, and a press that came with a move would take what lay
    // under the pointer's place at the frame before.
    V3 screenPoint;
    const V3 m = render_device::pointerPosition(screenPoint)
                     ? level->camera->screenToWorld(screenPoint.x, screenPoint.y, 0.0f)
                     : level->mouse;
    std::vector<std::pair<float, EditorObject*>> near;
    std::vector<EditorObject*> outlined[2]; // in a layer, elsewhere
    forEachEditorObject(level, [&](EditorObject* o) {
        const V3 at = worldPositionOf(o);
        const float d = std::hypot(at.x - m.x, at.y - m.y);
        if (d < 16.0f * k)
            near.emplace_back(d, o);
        else if (outlineHolds(o, m))
            outlined[inLayer(level, o) ? 0 : 1].push_back(o);
    });
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<EditorObject*> stack;
    for (const auto& entry : near) stack.push_back(entry.second);
    for (int i : {1, 0}) stack.insert(stack.end(), outlined[i].rbegin(), outlined[i].rend());
    return stack;
}

bool ContextEditor::outlineHolds(EditorObject* object, V3 point) {
    // A terrain holds the band between its edges.
    if (auto* terrain = dynamic_cast<EditorTerrain*>(object)) return terrain->isPointInside(point.x, point.y, point.z);
    // Others their look, or the editor's icon of those that have none.
    Skin* skin = object->pSkin ? object->pSkin : object->editorSkin;
    if (!skin) return false;
    const V3 local = toLocal(object, point);
    return skin->isPointInside(local.x, local.y, local.z);
}

void ContextEditor::chainSelection() {
    QovInput* input = QovInput::installed();
    EditorObject* object = editedEditorObject();
    if (!object || !input->mouseDown[1]) return;
    EditorObject* other = hoveredObject();
    if (!other || other == object) return;
    if (input->isKeyDown(plat::DIK_LSHIFT)) {
        unchain(object, other);
    } else if (!inChainOf(object, other)) {
        // An object heads or belongs to one chain at a time.
        other->nextSelected = object->nextSelected;
        object->nextSelected = other;
    }
}

void ContextEditor::dragEdited() {
    QovInput* input = QovInput::installed();
    EditorObject* object = editedEditorObject();
    if (!object || !dragging_ || !bHeldLeft_) return;
    const V3 d(dragTo_.x - dragFrom_.x, dragTo_.y - dragFrom_.y, dragTo_.z - dragFrom_.z);
    if (d.x == 0.0f && d.y == 0.0f) return;
    if (input->isKeyDown(plat::DIK_R) && input->modifiers == 0) {
        object->editorSetRotation(
            0.0f, 0.0f, EditorObject::draggedRotation(object->rotation.z, object->position, dragTo_, dragFrom_));
    } else if (input->isKeyDown(plat::DIK_S)) {
        const V3 now = toLocal(object, dragTo_), before = toLocal(object, dragFrom_);
        const V3 s = EditorObject::draggedScale(object->scale, now, before, d, input->modifiers);
        object->editorSetScale(s.x, s.y, input->modifiers == 2 ? 1.0f : object->scale.z);
    } else {
        // Whole units: the steps between the whole units the pointer passed, so that a drag
        // moves the object exactly as far as the pointer went, however it was split in frames.
        const V3 m = dragTo_, p = dragFrom_;
        for (EditorObject* o = object; o; o = o->nextSelected)
            o->editorTranslate(std::floor(m.x) - std::floor(p.x), std::floor(m.y) - std::floor(p.y),
                               std::floor(m.z) - std::floor(p.z));
    }
}

void ContextEditor::objectKeys() {
    QovInput* input = QovInput::installed();
    EditorObject* object = editedEditorObject();
    // Keys typed into the panel are the panel's.
    if (!object || panelHasFocus()) return;
    // The object's own keys first (a trigger's A, the link gesture). An object is never linked
    // to itself: a formation or spawner holding itself would spawn itself without end.
    EditorObject* hovered = hoveredObject();
    if (object->onEditorKey(*input, hovered == object ? nullptr : hovered, level->mouse)) {
        object->notifyEdited();
        return;
    }
    if (input->isKeyHit(plat::DIK_DELETE)) {
        if (!object->bUndeletable) {
            editObject(nullptr);
            object->nextSelected = nullptr;
            object->destroy();
        }
        return;
    }
    const bool rightShift = input->isKeyDown(plat::DIK_RSHIFT);
    if (input->isKeyHit(plat::DIK_PERIOD)) {
        object->moveProxyAfter(rightShift ? nullptr : object->next ? dynamic_cast<EditorObject*>(static_cast<QovBase*>(object->next)) : nullptr);
    } else if (input->isKeyHit(plat::DIK_COMMA)) {
        object->moveProxyBefore(rightShift ? nullptr : object->prev ? dynamic_cast<EditorObject*>(static_cast<QovBase*>(object->prev)) : nullptr);
    } else if (input->isKeyHitBy(plat::DIK_V, 2)) {
        duplicate(object);
    } else if (auto* enemy = dynamic_cast<EditorEnemy*>(object); enemy && input->isKeyHitBy(plat::DIK_N, 2)) {
        navigatorOf(enemy);
    } else if (input->isKeyHitBy(plat::DIK_B, 2)) {
        // The skin chooser: the picker over the object's skin (or reference image).
        if (std::unique_ptr<PropertyPointer> slot = object->getSkinSlot()) {
            skinSlot_ = std::move(slot);
            openPicker(skinSlot_.get());
        }
    } else if (input->isKeyHitBy(plat::DIK_F, 2)) {
        const V3 s = EditorObject::flippedScale(object->scale);
        object->editorSetScale(s.x, s.y, s.z);
    } else if (input->isKeyHitBy(plat::DIK_Z, 2)) {
        object->editorTranslate(focusStartPosition.x - object->position.x, focusStartPosition.y - object->position.y,
                                focusStartPosition.z - object->position.z);
    } else if (input->isKeyHitBy(plat::DIK_G, 2)) {
        const V3 p = object->position;
        object->editorTranslate(EditorObject::snapToGrid(p.x, snapGridSize) - p.x,
                                EditorObject::snapToGrid(p.y, snapGridSize) - p.y, 0.0f);
    } else if (input->modifiers == 0) {
        if (input->isKeyHit(plat::DIK_UP)) object->editorTranslate(0.0f, 1.0f, 0.0f);
        if (input->isKeyHit(plat::DIK_DOWN)) object->editorTranslate(0.0f, -1.0f, 0.0f);
        if (input->isKeyHit(plat::DIK_LEFT)) object->editorTranslate(-1.0f, 0.0f, 0.0f);
        if (input->isKeyHit(plat::DIK_RIGHT)) object->editorTranslate(1.0f, 0.0f, 0.0f);
    }
}

void ContextEditor::renderContents() {
    if (current() != this) {
        Context::renderContents();
        return;
    }
    // The level first, as the game draws it, with the editor's marks over it; the panel over
    // that, so that the panel stays readable wherever the level lies.
    {
        // The level's camera also decides which of the level's looks and marks are on screen
        // (the editor's own camera holds the panel).
        const render_device::PublishedCameraScope levelCamera(level->camera);
        level->camera->render();
        drawLevelObjects();
    }
    if (camera) camera->render();
    drawMarkTexts();
    Context::renderContents();
    FontQuad* tiny = GameServices::findFont(u"fontTiny");
    if (auto* object = dynamic_cast<Renderable*>(edited_)) {
        const V3 at = transformPointFrom(level, worldPositionOf(static_cast<EditorObject*>(object)));
        if (dynamic_cast<EditorObject*>(object))
            drawLine(DrawSegment{panelPosition.x - 100.0f, panelPosition.y, at.x, at.y}, 0xFF408080u, 0xFF80FFFFu);
    }
    // The help lines at the bottom of the screen; above them the last result (a save, a
    // refusal) and, above that, which file is open, both wrapped to the screen's width so that a
    // kept file's name is never cut off.
    if (tiny) {
        const float left = float(-screenW() / 2 + 4), bottom = float(-screenH() / 2);
        const std::vector<WString> help = helpLines(edited_);
        for (size_t i = 0; i < help.size(); ++i)
            tiny->drawTextAt(left, bottom + 8.0f + 10.0f * float(help.size() - 1 - i), 0.0f, 0xFFFFFFFFu, 0x12, help[i]);
        const auto widthOf = [tiny](const WString& text) {
            return tiny->measureText(false, nullptr, 0x12, text).width;
        };
        const float width = float(screenW() - 8);
        std::vector<std::pair<WString, uint32_t>> above; // top line first
        for (const WString& line : wrapToWidth(fileLine(), width, widthOf)) above.emplace_back(line, 0xFFA0D0FFu);
        for (const WString& line : wrapToWidth(statusLine, width, widthOf)) above.emplace_back(line, 0xFFFFFF80u);
        for (size_t i = 0; i < above.size(); ++i)
            tiny->drawTextAt(left, bottom + 8.0f + 10.0f * float(help.size() + above.size() - 1 - i), 0.0f,
                             above[i].second, 0x12, above[i].first);
    }
}

std::vector<WString> ContextEditor::wrapToWidth(const WString& text, float width,
                                                const std::function<float(const WString&)>& widthOf) {
    std::vector<WString> lines;
    WString line;
    // A word (a path) wider than a line breaks after a "/" that lets its first part fit, else
    // where the line is full.
    const auto placeWord = [&](WString word) {
        for (;;) {
            const WString joined = line.empty() ? word : line + u" " + word;
            if (widthOf(joined) <= width) {
                line = joined;
                return;
            }
            if (!line.empty()) {
                // Ended at a space inside a path (a folder named with a space), the line would
                // hide that space: it ends after one of the path's "/" that fits instead.
                const size_t space = line.find_last_of(u' ');
                const size_t pathStart = space == WString::npos ? 0 : space + 1;
                size_t slash = WString::npos;
                if (line.find(u'/', pathStart) != WString::npos && word.find(u'/') != WString::npos)
                    for (slash = joined.find_last_of(u'/'); slash != WString::npos && slash > pathStart;
                         slash = joined.find_last_of(u'/', slash - 1))
                        if (widthOf(joined.substr(0, slash + 1)) <= width) break;
                if (slash != WString::npos && slash > pathStart) {
                    lines.push_back(joined.substr(0, slash + 1));
                    word = joined.substr(slash + 1);
                } else {
                    lines.push_back(line);
                }
                line.clear();
                continue;
            }
            size_t cut = word.size() - 1;
            while (cut > 1 && widthOf(word.substr(0, cut)) > width) --cut;
            const size_t slash = word.find_last_of(u'/', cut - 1);
            if (slash != WString::npos && slash > 0) cut = slash + 1;
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
    };
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u' ', start);
        if (end == WString::npos) end = text.size();
        if (end > start) placeWord(text.substr(start, end - start));
        start = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

WString ContextEditor::fileLine() const {
    const WString open = knownPath_.empty() ? WString(u"a level not read from a file") : knownPath_;
    return savePath == knownPath_ ? formatString(u"Open: %s, where the level saves.", open)
                                  : formatString(u"Open: %s; the level saves as %s.", open, savePath);
}

std::vector<WString> ContextEditor::helpLines(const QovBase* edited) {
    const QovInput* input = QovInput::installed();
    auto key = [input](int code) { return input ? input->keyNames[code] : WString(); };
    const WString ctrl = key(plat::DIK_LCONTROL) + u"+";
    // The second line tells the keys of the edited object's kind.
    WString own = formatString(u"%s%s link or unlink the object under the pointer   %s a trigger's rail point at the "
                               u"pointer   %s%s an enemy's moves",
                               ctrl, key(plat::DIK_L), key(plat::DIK_A), ctrl, key(plat::DIK_N));
    if (dynamic_cast<const EditorTerrain*>(edited))
        own = formatString(u"Moving with %s held: paint the top, %s: the bottom, %s: mark   %s smooth the marked   "
                           u"%s+%s smooth all   %s+%s unmark",
                           key(plat::DIK_A), key(plat::DIK_Z), key(plat::DIK_D), key(plat::DIK_S),
                           ctrl + key(plat::DIK_LSHIFT), key(plat::DIK_S), key(plat::DIK_LSHIFT), key(plat::DIK_D));
    else if (dynamic_cast<const EditorCollisionCircle*>(edited) || dynamic_cast<const EditorZone*>(edited))
        own = formatString(u"%s held: the radius reaches the pointer", key(plat::DIK_T));
    return {
        formatString(u"Drag: move (%s held: turn, %s held: scale)   %s%s copy   %s%s flip   %s%s snap to the grid   "
                     u"%s%s back to where picked   %s%s image   %s remove",
                     key(plat::DIK_R), key(plat::DIK_S), ctrl, key(plat::DIK_V), ctrl, key(plat::DIK_F), ctrl,
                     key(plat::DIK_G), ctrl, key(plat::DIK_Z), ctrl, key(plat::DIK_B), key(plat::DIK_DELETE)),
        own + u"   right button: chain objects   wheel: zoom   middle button: pan",
        formatString(u"%s%s save   %s new object (%s%s on its construct row places it)   %s the level   %s the editor   "
                     u"%s held: the object below the highlighted one",
                     ctrl, key(plat::DIK_S), key(plat::DIK_F1), ctrl, key(plat::DIK_X), key(plat::DIK_F2),
                     key(plat::DIK_F3), key(plat::DIK_TAB)),
        formatString(u"The level saves as levelName.lev (%s); named water, cave, storm or earth, it is played in that "
                     u"planet's place after a start with --play-edited-levels",
                     key(plat::DIK_F3)),
    };
}

namespace {

// The editor's marks are drawn with their own opacity (faint guides, the trigger's area).
void translucentMarks() { setAlphaBlending(true); }


// The editor's icon of an object that has no look of its own, with the object's transform.
void drawIcon(EditorObject* object, V3 at) {
    if (!object->editorSkin) return;
    Renderable mark;
    mark.setSkin(object->editorSkin);
    mark.color = 0xFFFFFFFFu;
    mark.setPosition(at.x, at.y, at.z);
    mark.rotation = object->rotation;
    mark.setScale(object->scale.x, object->scale.y, 1.0f);
    mark.updateVisuals();
    mark.render();
    mark.setSkin(nullptr);
}

// The terrain's two edges: the top left to right in white, the bottom back in grey. The
// edited terrain shows its vertices with the vertex symbol in its own transform, red where
// they are marked.
void drawTerrainEdges(EditorTerrain* terrain, bool edited) {
    const int32_t n = terrain->segments;
    if (n < 2 || !terrain->heights[0] || !terrain->heights[1]) return;
    std::vector<Vertex> strip(size_t(2 * n));
    for (int32_t i = 0; i < n; ++i)
        for (int e = 0; e < 2; ++e) {
            const V3 local = terrain->getVertex(e, i);
            V3 at;
            v3TransformCoord(at, local, terrain->xform);
            strip[size_t(e == 0 ? i : 2 * n - 1 - i)] = Vertex{at.x, at.y, 0.0f, e == 0 ? 0xFFFFFFFFu : 0xFF808080u, 0, 0};
        }
    drawUntextured(strip.data(), int32_t(strip.size()), PRIMITIVE_LINESTRIP);
    if (!edited) return;
    Skin* symbol = qov && qov->pResourceManager ? qov->pResourceManager->find<Skin>(false, u"editor_symbols:2") : nullptr;
    if (!symbol) return;
    Renderable mark;
    mark.setSkin(symbol);
    for (int32_t i = 0; i < n; ++i)
        for (int e = 0; e < 2; ++e) {
            const V3 local = terrain->getVertex(e, i);
            mark.color = terrain->isMarked(e, i) ? 0xFFFF0000u : 0xFFFFFFFFu;
            mark.setPosition(local.x, local.y, 0.0f);
            mark.setPostXform(&terrain->xform);
            mark.render();
        }
    mark.setSkin(nullptr);
}

// An arrow from a to b: the shaft, and a head of two strokes 10 back and 5 to either side.
void drawArrow(V3 a, V3 b, uint32_t colour) {
    drawLine(DrawSegment{a.x, a.y, b.x, b.y}, colour, colour);
    const float dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    if (length <= 0.0f) return;
    const float c = dx / length, s = dy / length;
    for (float side : {5.0f, -5.0f})
        drawLine(DrawSegment{b.x, b.y, b.x - 10.0f * c - side * s, b.y - 10.0f * s + side * c}, colour, colour);
}

} // namespace

void ContextEditor::drawTrigger(EditorSpawnTrigger* trigger) {
    translucentMarks();
    const V3 at = worldPositionOf(trigger);
    const V3 r = level->getCameraRailPosition(trigger->railActivationLength);
    // Where the trigger fires, and what the screen shows then.
    drawLine(DrawSegment{at.x, at.y, r.x, r.y}, 0xFFFF0000u, 0);
    if (trigger == edited_ || trigger->bAlwaysShowRedArea) {
        const float w = float(screenW()) * 0.5f, h = float(screenH()) * 0.5f;
        drawFilledRect(DrawRect{r.x - w, r.y + h, r.x + w, r.y - h}, 0x80FF0000u);
    }
    for (int32_t i = 0; i < EditorSpawnTrigger::kSlots; ++i) {
        A99Object* linked = trigger->pSpawned[i];
        if (!linked) continue;
        const V3 to = worldPositionOf(linked);
        drawArrow(at, to, 0xFFFFFF00u);
        addMarkText(V3(0.5f * (at.x + to.x), 0.5f * (at.y + to.y), 0.0f), 0.0f, 0.0f, 0xFFFFFF00u, 0x14,
                    formatString(u"%d", i), true);
    }
}

void ContextEditor::drawObjectMarks(EditorObject* object) {
    const V3 at = worldPositionOf(object);
    // An arrow to each linked object; numbered slots carry their number at the arrow's middle.
    auto link = [&](EditorObject* to, uint32_t colour, int slot) {
        if (!to || to->bDeleted) return;
        const V3 end = worldPositionOf(to);
        drawArrow(at, end, colour);
        if (slot >= 0)
            addMarkText(V3(0.5f * (at.x + end.x), 0.5f * (at.y + end.y), 0.0f), 0.0f, 0.0f, colour | 0xFF000000u, 0x14,
                        formatString(u"%d", slot), true);
    };
    if (auto* enemy = dynamic_cast<EditorEnemy*>(object)) link(enemy->pNavigator, 0xFFFF00FFu, -1);
    if (auto* spawner = dynamic_cast<EditorEnemySpawner*>(object)) {
        link(spawner->pContainedEnemy, 0x80FFFF00u, -1);
        addMarkText(at, 10.0f, 10.0f, 0xFF808080u, 3, formatString(u"instances=%d", spawner->instancesToSpawn));
    } else if (auto* everyN = dynamic_cast<EditorEnemySpawnerEveryN*>(object)) {
        link(everyN->pContainedEnemy, 0x80FFFF00u, -1);
        addMarkText(at, 10.0f, 10.0f, 0xFF808080u, 3,
                    formatString(u"instances=%d N=%d", everyN->instancesToSpawn, everyN->numberN));
    } else if (auto* formation = dynamic_cast<EditorEnemyFormation*>(object)) {
        for (int32_t i = 0; i < EditorEnemyFormation::kMembers; ++i) link(formation->pMember[i], 0x80FF00FFu, i);
    } else if (auto* mixer = dynamic_cast<EditorEnemyMixer*>(object)) {
        for (EditorEnemy* type : mixer->pEnemyType) link(type, 0x80FF0000u, -1);
    } else if (auto* rocks = dynamic_cast<EditorEnemyIceRocks*>(object)) {
        link(rocks->pSpawnBezier, 0xFF80FF00u, -1);
    } else if (auto* circle = dynamic_cast<EditorCollisionCircle*>(object)) {
        // Yellow while the game holds a collider made from it.
        drawCircleMark(at, circle->circleRadius, circle->inPlay.getTarget() ? 0x80FFFF00u : 0xFFFF0000u);
    } else if (auto* zone = dynamic_cast<EditorZone*>(object)) {
        drawCircleMark(at, zone->zoneRadius, zone->bIsSafeZone ? 0xFF00FF00u : 0xFFFF8000u);
    }
}

void ContextEditor::drawRailNode(EditorCameraRailNode* node, EditorCameraRailNode* next) {
    const V3 at = worldPositionOf(node);
    const float w = float(screenW()) * node->cameraZoomFactor * 0.5f, h = float(screenH()) * node->cameraZoomFactor * 0.5f;
    drawRectOutline(DrawRect{at.x - w, at.y + h, at.x + w, at.y - h}, 0x8000FFFFu);
    if (node->nodeType == 2) addMarkText(at, 0.0f, 40.0f, 0xFF00FFFFu, 20, formatString(u"%d", node->key));
    if (next) drawArrow(at, worldPositionOf(next), node->nodeType == 2 ? 0xFF00FFFFu : 0x8000FFFFu);
}

void ContextEditor::drawLevelObjects() {
    translucentMarks();
    const float w = float(screenW()), h = float(screenH());
    // Faint guides a screen apart.
    for (int k : {-5, -3, -1, 1, 3}) {
        drawRectOutline(DrawRect{-5.0f * w, float(k + 1) * h, 5.0f * w, float(k) * h}, 0x20FFFFFFu);
        drawRectOutline(DrawRect{float(k) * w, 5.0f * h, float(k + 1) * w, -5.0f * h}, 0x20FFFFFFu);
    }
    // The level's own drawing: the scenery of its layers (each through its layer's camera),
    // then the looks of its other objects, or the editor's icon of those that have none.
    for (EditorParallaxLayer* layer : level->layers)
        if (layer) layer->render();
    level->camera->render();
    forEachEditorObject(level, [&](EditorObject* o) {
        if (inLayer(level, o)) return;
        if (o->pSkin)
            o->render();
        else
            drawIcon(o, worldPositionOf(o));
    });
    translucentMarks();
    markTexts_.clear();
    captions_.clear();
    // The editor's marks: terrain edges, the rail with the view at each node, triggers with
    // their rail points and links, paths, the selection, and each object's cross and caption.
    // The rail's numbers as the nodes are now (a key or a node may have changed since the tick).
    level->refreshRail();
    std::vector<EditorCameraRailNode*> rail;
    forEachEditorObject(level, [&](EditorObject* o) {
        if (auto* terrain = dynamic_cast<EditorTerrain*>(o)) drawTerrainEdges(terrain, o == edited_);
        if (auto* node = dynamic_cast<EditorCameraRailNode*>(o); node && node->getParent() == level->cameraRailNodeList)
            rail.push_back(node);
    });
    for (size_t i = 0; i < rail.size(); ++i) drawRailNode(rail[i], i + 1 < rail.size() ? rail[i + 1] : nullptr);
    forEachEditorObject(level, [&](EditorObject* o) {
        if (auto* trigger = dynamic_cast<EditorSpawnTrigger*>(o)) drawTrigger(trigger);
        if (auto* path = dynamic_cast<EditorBezierPath*>(o)) drawPath(path);
        drawObjectMarks(o);
    });
    if (EditorObject* object = editedEditorObject()) drawSelection(object);
    const float k = -level->camera->position.z / (w * 0.5f);
    const EditorObject* hovered = hoveredObject();
    forEachEditorObject(level, [&](EditorObject* o) {
        const V3 at = worldPositionOf(o);
        const bool selected = o == edited_;
        const float r = (selected ? 8.0f : 4.0f) * k;
        const uint32_t colour = selected ? 0xFFFFFFFFu : o == hovered ? 0xFFFFFF00u : 0xC080FF00u;
        drawLine(DrawSegment{at.x - r, at.y - r, at.x + r, at.y + r}, colour, 0);
        drawLine(DrawSegment{at.x - r, at.y + r, at.x + r, at.y - r}, colour, 0);
        if (selected || o == hovered)
            drawRectOutline(DrawRect{at.x - 2.0f * r, at.y + 2.0f * r, at.x + 2.0f * r, at.y - 2.0f * r}, colour);
        captions_.push_back(Caption{at, o == hovered ? 0xFFFFFF00u : colour, objectName(o), o == hovered});
    });
}

void ContextEditor::addMarkText(V3 at, float dx, float dy, uint32_t colour, uint32_t flags, const WString& text,
                                bool bLink) {
    markTexts_.push_back(MarkText{at, dx, dy, colour, flags, text, bLink});
}

std::vector<V3> ContextEditor::stackCaptions(const std::vector<V3>& crosses, float lineStep) {
    // Each spot: where its first cross lies and how many captions hang below it so far.
    struct Spot {
        V3 cross;
        int captions;
    };
    std::vector<Spot> spots;
    std::vector<V3> out;
    out.reserve(crosses.size());
    for (const V3& cross : crosses) {
        auto spot = std::find_if(spots.begin(), spots.end(), [&](const Spot& s) {
            return std::fabs(s.cross.x - cross.x) <= kCaptionSpot && std::fabs(s.cross.y - cross.y) <= kCaptionSpot;
        });
        if (spot == spots.end()) spot = spots.insert(spots.end(), Spot{cross, 0});
        out.push_back(V3(spot->cross.x, spot->cross.y - 6.0f - lineStep * float(spot->captions++), cross.z));
    }
    return out;
}

void ContextEditor::drawMarkTexts() {
    FontQuad* tiny = GameServices::findFont(u"fontTiny");
    FontQuad* small = GameServices::findFont(u"fontSmall");
    if (!tiny) return;
    translucentMarks();
    // A text on a dark plate of its own, in front of what was drawn before it.
    auto onPlate = [](FontQuad* font, V3 at, uint32_t colour, uint32_t flags, const WString& text, uint32_t plate) {
        const FontQuad::Size size = font->measureText(false, nullptr, 0, text);
        const float hw = 0.5f * size.width + 2.0f;
        // Centred on the point, or hanging below it.
        const float top = (flags & 0x10u) ? at.y + 0.5f * size.height + 1.0f : at.y + 1.0f;
        drawFilledRect(DrawRect{at.x - hw, top, at.x + hw, top - size.height - 2.0f}, plate);
        font->drawTextAt(at.x, at.y, 0.0f, colour, flags, text);
    };
    std::vector<V3> crosses;
    for (const Caption& c : captions_) crosses.push_back(transformPointFrom(level, c.at));
    const std::vector<V3> places = stackCaptions(crosses, float(EditorPropertyWidget::kLineHeight) - 1.0f);
    size_t hovered = captions_.size();
    for (size_t i = 0; i < captions_.size(); ++i) {
        if (captions_[i].bHovered)
            hovered = i;
        else
            tiny->drawTextAt(places[i].x, places[i].y, 0.0f, captions_[i].colour, 5, captions_[i].text);
    }
    // The links' numbers in the larger font, each on its plate; the other texts as they are.
    for (const MarkText& t : markTexts_) {
        V3 at = transformPointFrom(level, t.at);
        at = V3(at.x + t.dx, at.y + t.dy, 0.0f);
        if (t.bLink)
            onPlate(small ? small : tiny, at, t.colour, t.flags, t.text, 0xC0000000u);
        else
            tiny->drawTextAt(at.x, at.y, 0.0f, t.colour, t.flags, t.text);
    }
    // The hovered object's caption last, in front of every other text.
    if (hovered < captions_.size())
        onPlate(tiny, places[hovered], captions_[hovered].colour, 5, captions_[hovered].text, 0xE0000000u);
}

void ContextEditor::drawPath(EditorBezierPath* path) {
    const bool selected = path == edited_;
    // Each vertex's symbol and the line out to its handle's end.
    for (int32_t i = 0; i < path->vertexCount(); ++i) {
        const EditorBezierVertex* v = path->vertexAt(i);
        if (!v) continue;
        V3 at, handle;
        path->local2world(&at, v->position.x, v->position.y, v->position.z);
        path->local2world(&handle, v->position.x + v->tangent.x, v->position.y + v->tangent.y,
                          v->position.z + v->tangent.z);
        drawSprite(u"editor_symbols:5", at, 1.0f, 0xFFFFFFFFu);
        drawLine(DrawSegment{at.x, at.y, handle.x, handle.y}, 0x8080FF00u, 0xFF80FF00u);
    }
    // The curve as dashes, flickering while the path is edited.
    const std::vector<V3> local = BezierPathEditing::samples(*path);
    if (local.empty()) return;
    std::vector<V3> points;
    for (const V3& p : local) {
        V3 at;
        path->local2world(&at, p.x, p.y, p.z);
        points.push_back(at);
    }
    const uint32_t colour = selected ? randomColor() : 0xFF80FF00u;
    std::vector<Vertex> dashes;
    for (const V3& p : points) dashes.push_back(Vertex{p.x, p.y, p.z, colour, 0.0f, 0.0f});
    if (dashes.size() % 2) dashes.pop_back();
    drawUntextured(dashes.data(), int32_t(dashes.size()), PRIMITIVE_LINELIST);
    if (!selected) return;
    // Where the pointer is along the path: as a fraction and as a distance.
    const BezierPathEditing::ReadOut out = BezierPathEditing::readOut(points, path->totalLength, level->mouse);
    if (!out.valid) return;
    drawSprite(u"editor_x:0", out.point, 1.0f, 0xFFFFFFFFu);
    addMarkText(level->mouse, 10.0f, -10.0f, 0xFF80FF00u, 3,
                formatString(u"a=%.3lf, l=%.3lf", double(out.fraction), double(out.distance)));
}

void ContextEditor::drawSelection(EditorObject* object) {
    const QovInput* input = QovInput::installed();
    const V3 at = worldPositionOf(object);
    // Left Shift: how far and in which direction the pointer lies from the object.
    if (input && input->isKeyDown(plat::DIK_LSHIFT)) {
        const V3 m = level->mouse;
        const double dx = double(m.x - at.x), dy = double(m.y - at.y);
        const double angle = std::atan2(dy, dx);
        const float length = float(std::hypot(dx, dy));
        const float c = float(std::cos(angle)), s = float(std::sin(angle));
        const uint32_t colour = 0xFF0080FFu;
        drawLine(DrawSegment{at.x, at.y, m.x, m.y}, colour, colour);
        if (length > 0.0f) {
            // The head: two strokes from the tip back 10 and 5 to either side.
            for (float side : {5.0f, -5.0f})
                drawLine(DrawSegment{m.x, m.y, m.x - 10.0f * c - side * s, m.y - 10.0f * s + side * c}, colour, colour);
        }
        const double pi = 3.14159265358979323846;
        const WString lines[] = {formatString(u"%.1lf", double(length)), formatString(u"%.3lf rad", angle),
                                 formatString(u"%.1lf deg", angle * 360.0 / (2.0 * pi))};
        for (int i = 0; i < 3; ++i) addMarkText(m, 0.0f, -15.0f - 10.0f * float(i), colour, 3, lines[i]);
    }
    // The selection chain: the edited object in white, the others in green.
    if (!object->nextSelected) return;
    for (EditorObject* o = object; o; o = o->nextSelected) {
        V3 centre;
        o->local2world(&centre, 0.0f, 0.0f, 0.0f);
        if (o->boundsRadius > 0.0f) centre = o->boundsCentre;
        const float radius = std::max(o->boundsRadius, 16.0f);
        drawCircleMark(centre, radius, o == object ? 0xFFFFFFFFu : 0xFF00FF00u);
    }
}
