// The editor screen: opening, the panel, camera, picking, the object keys, drawing and saving.
#include "editor/ContextEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <functional>
#include <vector>

#include "base/Format.h"
#include "camera/Camera.h"
#include "camera/CameraDisplay.h"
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
#include "levels/EditorBezierPath.h"
#include "levels/EditorLevel.h"
#include "levels/EditorObject.h"
#include "levels/LevelEnumProperty.h"
#include "levels/LevelFile.h"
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
#include "property/PropertyRPCBase.h"
#include "property/PropertyReferenceBase.h"
#include "property/PropertySubObject.h"
#include "property/PropertyUColor.h"
#include "property/PropertyUString.h"
#include "render/DrawFunctions.h"
#include "render/Skin.h"
#include "resource/ResourceManager.h"
#include "screens/ContextManager.h"
#include "services/GameServices.h"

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

V3 worldPositionOf(EditorObject* object) {
    V3 at;
    object->local2world(&at, 0.0f, 0.0f, 0.0f);
    return at;
}

// Game classes are registered under hashed IDs ("_1d0b6cbe"); the editor's captions show the
// class's own name where the record knows its C++ class.
WString readableClassName(const RuntimeClass* cls) {
    if (!cls->cppShape.type) return cls->getName();
    int status = 0;
    char* name = abi::__cxa_demangle(cls->cppShape.type->name(), nullptr, nullptr, &status);
    if (status != 0 || !name) return cls->getName();
    WString readable;
    for (const char* c = name; *c; ++c) readable += char16_t(static_cast<unsigned char>(*c));
    std::free(name);
    return readable;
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

bool isUnder(QovBase* object, QovBase* root) {
    for (QovBase* o = object; o; o = o->getParent())
        if (o == root) return true;
    return false;
}

} // namespace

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
    forEachEditorObject(level, [this](EditorObject* o) {
        nextEditorObjectUID = std::max(nextEditorObjectUID, o->editorObjectUID + 1);
    });
    setEditorCamera(editorCamera.x, editorCamera.y, editorCamera.z);
}

ContextEditor::~ContextEditor() {
    editObject(nullptr);
    delete picker;
    if (THELEVEL == level) THELEVEL = nullptr;
    level->editor = nullptr;
    level->destroy();
}

ContextEditor* ContextEditor::current() {
    return THELEVEL ? dynamic_cast<ContextEditor*>(THELEVEL->editor) : nullptr;
}

V3 ContextEditor::zoomedCamera(V3 c, V3 m, bool in) {
    const float z = std::clamp((in ? 0.5f : 2.0f) * c.z, -6400.0f, -25.0f);
    const float dx = m.x - c.x, dy = m.y - c.y;
    return V3(c.x + dx - dx * z / c.z, c.y + dy - dy * z / c.z, z);
}

void ContextEditor::setEditorCamera(float x, float y, float z) {
    editorCamera = V3(x, y, z);
    level->setCameraPosition(x, y, z);
    level->camera->tick(0.0, 0.0);
}

EditorPropertyWidget* ContextEditor::makeGUI(Property* p, GUItheme* theme) {
    const RuntimeClass* cls = p->getRuntimeClass();
    EditorPropertyWidget* widget = nullptr;
    bool withChildren = false;
    if (cls == &PropertyContainer::classRecord) {
        widget = new EditorPropertyWidgetGroup(p, theme, true);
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

void ContextEditor::editObject(QovBase* object) {
    if (object && object == edited_) return;
    for (QovBase* holder : {propertyHolder, guiHolder})
        while (holder->lastChild) static_cast<QovBase*>(holder->lastChild)->destroy();
    edited_ = object;
    if (!object) return;
    // A newly edited object starts without a selection chain.
    if (auto* head = dynamic_cast<EditorObject*>(object)) head->nextSelected = nullptr;
    std::unique_ptr<PropertyContainer> properties = object->getProperties();
    properties->removeFlaggedProperties(0x90);
    Property* root = properties.get();
    propertyHolder->addChild(properties.release());
    guiHolder->addChild(makeGUI(root, theme_));
    panelPosition = panelAnchor;
    relayoutPanel();
    say(formatString(u"Now editing %08lx (%s)", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(object)),
                                    object->getRuntimeClass()->getName()));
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
    EditorObject* copy = source->measureSerialization();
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
    const float lowestTop = float(-screenH() / 2 + 30) + panelHeight_;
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

bool ContextEditor::save() {
    // A level file stores no editor screen: the level is written as the game plays it.
    Context* editor = level->editor;
    level->editor = nullptr;
    const std::vector<uint8_t> bytes = writeLevelFile(level);
    level->editor = editor;
    WString why;
    EditorLevel* check = readLevelFile(bytes.data(), int32_t(bytes.size()), why);
    bool saved = false;
    if (!check) {
        statusLine = formatString(u"Level %s not saved: %s.", savePath, why);
    } else {
        check->destroy();
        saved = writeFileAtomically(savePath, bytes.data(), bytes.size());
        // An earlier save killed between writing and renaming left its temporary file beside
        // the level; nothing else writes there, and this save's own is renamed by now.
        if (saved) {
            const size_t slash = savePath.find_last_of(u'/');
            removeStaleTemporaries(slash == WString::npos ? WString(u".") : savePath.substr(0, slash));
        }
        statusLine = saved ? formatString(u"Level saved as %s.", savePath)
                           : formatString(u"Level %s cannot be written; the previous file is kept.", savePath);
    }
    say(statusLine);
    return saved;
}

void ContextEditor::addPropertiesTo(PropertyContainer* container) {
    QovBase::addPropertiesTo(container);
    container->addChild(new PropertyInt(u"nextEditorObjectUID", 0, &nextEditorObjectUID));
    auto* camera = new PropertyContainer(u"editorCamera", 0);
    camera->addChild(new PropertyFloat(u"x", 0, &editorCamera.x));
    camera->addChild(new PropertyFloat(u"y", 0, &editorCamera.y));
    camera->addChild(new PropertyFloat(u"z", 0, &editorCamera.z));
    container->addChild(camera);
    container->addChild(new PropertyUString(u"levelName", 0, &levelName));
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
        if (EditorObject* object = editedEditorObject())
            object->notifyEdited();
        else if (auto* renderable = dynamic_cast<Renderable*>(edited_))
            renderable->updateVisuals();
        if (edited_ == this) setEditorCamera(editorCamera.x, editorCamera.y, editorCamera.z);
        relayoutPanel();
    }
    return Context::handleEventUp(event);
}

void ContextEditor::tickContents(double time, double dt) {
    Context::tickContents(time, dt);
    if (current() != this) return;
    if (bPendingEdit_) {
        bPendingEdit_ = false;
        editObject(pendingEdit_);
    }
    QovInput* input = QovInput::installed();
    if (!input) return;
    level->camera->tick(0.0, 0.0);
    level->updateMouse();
    const V3 c = level->camera->position;
    InputFocusManager* focus = qov ? qov->pInputFocusManager.get() : nullptr;
    if (input->mouseDelta.z != 0.0f && focus && focus->getHover() && isUnder(focus->getHover(), guiHolder)) {
        scrollPanel(input->mouseDelta.z);
    } else if (input->mouseDelta.z != 0.0f) {
        const V3 z = zoomedCamera(c, level->mouse, input->mouseDelta.z > 0.0f);
        setEditorCamera(z.x, z.y, z.z);
    }
    if (input->mouseDown[2]) {
        const float k = -level->camera->position.z / (float(screenW()) * 0.5f);
        const V3 p = level->camera->position;
        setEditorCamera(p.x - k * input->mouseDelta.x, p.y - k * input->mouseDelta.y, p.z);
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
    dragEdited();
    if (auto* path = dynamic_cast<EditorBezierPath*>(edited_)) pathKeys(path);
    objectKeys();
}

void ContextEditor::pathKeys(EditorBezierPath* path) {
    QovInput* input = QovInput::installed();
    InputFocusManager* focus = qov ? qov->pInputFocusManager.get() : nullptr;
    if (input->modifiers != 0 || (focus && focus->getFocus())) return;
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

void ContextEditor::pick() {
    QovInput* input = QovInput::installed();
    InputFocusManager* focus = qov ? qov->pInputFocusManager.get() : nullptr;
    if (!input->mouseDown[0]) dragging_ = bPanelDrag_ = false;
    if (!input->isPointerPressed(0)) return;
    if (focus && focus->getHover()) {
        bPanelDrag_ = isUnder(focus->getHover(), guiHolder);
        return;
    }
    EditorObject* found = objectUnderPointer();
    if (focus) focus->setFocus(nullptr);
    if (!found) return;
    focusStartPosition = found->position;
    editObject(found);
    dragging_ = true;
}

EditorObject* ContextEditor::objectUnderPointer() const {
    // The object nearest to the pointer within 16 screen pixels.
    const float k = -level->camera->position.z / (float(screenW()) * 0.5f);
    float best = 16.0f * k;
    EditorObject* found = nullptr;
    forEachEditorObject(level, [&](EditorObject* o) {
        const V3 at = worldPositionOf(o);
        const float d = std::hypot(at.x - level->mouse.x, at.y - level->mouse.y);
        if (d < best) {
            best = d;
            found = o;
        }
    });
    return found;
}

void ContextEditor::chainSelection() {
    QovInput* input = QovInput::installed();
    EditorObject* object = editedEditorObject();
    if (!object || !input->mouseDown[1]) return;
    EditorObject* other = objectUnderPointer();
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
    if (!object || !dragging_ || !input->mouseDown[0]) return;
    const V3 d = level->mouseDelta;
    if (d.x == 0.0f && d.y == 0.0f) return;
    if (input->isKeyDown(plat::DIK_R) && input->modifiers == 0) {
        object->editorSetRotation(0.0f, 0.0f,
                                  EditorObject::draggedRotation(object->rotation.z, object->position, level->mouse,
                                                                level->previousMouse));
    } else if (input->isKeyDown(plat::DIK_S)) {
        const V3 now = toLocal(object, level->mouse), before = toLocal(object, level->previousMouse);
        const V3 s = EditorObject::draggedScale(object->scale, now, before, d, input->modifiers);
        object->editorSetScale(s.x, s.y, input->modifiers == 2 ? 1.0f : object->scale.z);
    } else {
        // Whole units: the steps between the whole units the pointer passed, so that a drag
        // moves the object exactly as far as the pointer went, however it was split in frames.
        const V3 m = level->mouse, p = level->previousMouse;
        for (EditorObject* o = object; o; o = o->nextSelected)
            o->editorTranslate(std::floor(m.x) - std::floor(p.x), std::floor(m.y) - std::floor(p.y),
                               std::floor(m.z) - std::floor(p.z));
    }
}

void ContextEditor::objectKeys() {
    QovInput* input = QovInput::installed();
    EditorObject* object = editedEditorObject();
    InputFocusManager* focus = qov ? qov->pInputFocusManager.get() : nullptr;
    // Keys typed into the panel are the panel's.
    if (!object || (focus && focus->getFocus())) return;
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
    Context::renderContents();
    if (current() != this) return;
    FontQuad* tiny = GameServices::findFont(u"fontTiny");
    if (auto* object = dynamic_cast<Renderable*>(edited_)) {
        const V3 at = transformPointFrom(level, worldPositionOf(static_cast<EditorObject*>(object)));
        if (dynamic_cast<EditorObject*>(object))
            drawLine(DrawSegment{panelPosition.x - 100.0f, panelPosition.y, at.x, at.y}, 0xFF408080u, 0xFF80FFFFu);
    }
    // The help line and the last save's result, at the bottom of the screen.
    if (tiny) {
        QovInput* input = QovInput::installed();
        auto key = [input](int code) { return input ? input->keyNames[code] : WString(); };
        const WString ctrl = key(plat::DIK_LCONTROL);
        const WString help = formatString(u"%s+%s  %s  %s+%s  %s  %s  %s+%s  %s+%s  %s+%s  %s+%s  %s+%s  %s", ctrl,
                                          key(plat::DIK_S), key(plat::DIK_F1), ctrl, key(plat::DIK_X), key(plat::DIK_F2),
                                          key(plat::DIK_F3), ctrl, key(plat::DIK_V), ctrl, key(plat::DIK_B), ctrl,
                                          key(plat::DIK_G), ctrl, key(plat::DIK_F), ctrl, key(plat::DIK_Z),
                                          key(plat::DIK_DELETE));
        const float bottom = float(-screenH() / 2);
        tiny->drawTextAt(float(-screenW() / 2 + 4), bottom + 8.0f, 0.0f, 0xFFFFFFFFu, 0x12, help);
        if (!statusLine.empty()) tiny->drawTextAt(float(-screenW() / 2 + 4), bottom + 20.0f, 0.0f, 0xFFFFFF80u, 0x12, statusLine);
    }
    level->camera->render();
    drawLevelObjects();
}

void ContextEditor::drawLevelObjects() {
    const float w = float(screenW()), h = float(screenH());
    for (int k : {-5, -3, -1, 1, 3}) {
        drawRectOutline(DrawRect{-5.0f * w, float(k + 1) * h, 5.0f * w, float(k) * h}, 0x20FFFFFFu);
        drawRectOutline(DrawRect{float(k) * w, 5.0f * h, float(k + 1) * w, -5.0f * h}, 0x20FFFFFFu);
    }
    // The rail, node to node.
    if (level->cameraRailNodeList) {
        V3 previous;
        bool first = true;
        forEachEditorObject(level->cameraRailNodeList, [&](EditorObject* o) {
            const V3 at = worldPositionOf(o);
            if (!first) drawLine(DrawSegment{previous.x, previous.y, at.x, at.y}, 0xFF4080FFu, 0);
            previous = at;
            first = false;
        });
    }
    FontQuad* tiny = GameServices::findFont(u"fontTiny");
    const float k = -level->camera->position.z / (w * 0.5f);
    forEachEditorObject(level, [&](EditorObject* o) {
        if (auto* path = dynamic_cast<EditorBezierPath*>(o)) drawPath(path, tiny);
    });
    if (EditorObject* object = editedEditorObject()) drawSelection(object, tiny);
    forEachEditorObject(level, [&](EditorObject* o) {
        const V3 at = worldPositionOf(o);
        const bool selected = o == edited_;
        const float r = (selected ? 8.0f : 4.0f) * k;
        const uint32_t colour = selected ? 0xFFFFFFFFu : 0xFF80FF00u;
        drawLine(DrawSegment{at.x - r, at.y - r, at.x + r, at.y + r}, colour, 0);
        drawLine(DrawSegment{at.x - r, at.y + r, at.x + r, at.y - r}, colour, 0);
        if (selected) drawRectOutline(DrawRect{at.x - 2.0f * r, at.y + 2.0f * r, at.x + 2.0f * r, at.y - 2.0f * r}, colour);
        if (tiny)
            tiny->drawTextAt(at.x, at.y - 6.0f * k, at.z, colour, 5,
                             formatString(u"%s %d", readableClassName(o->getRuntimeClass()), o->editorObjectUID));
    });
}

void ContextEditor::drawPath(EditorBezierPath* path, FontQuad* font) {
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
    if (font)
        font->drawTextAt(level->mouse.x + 10.0f, level->mouse.y - 10.0f, level->mouse.z, 0xFF80FF00u, 3,
                         formatString(u"a=%.3lf, l=%.3lf", double(out.fraction), double(out.distance)));
}

void ContextEditor::drawSelection(EditorObject* object, FontQuad* font) {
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
        if (font) {
            const double pi = 3.14159265358979323846;
            const WString lines[] = {formatString(u"%.1lf", double(length)), formatString(u"%.3lf rad", angle),
                                     formatString(u"%.1lf deg", angle * 360.0 / (2.0 * pi))};
            for (int i = 0; i < 3; ++i)
                font->drawTextAt(m.x, m.y - 15.0f - 10.0f * float(i), m.z, colour, 3, lines[i]);
        }
    }
    // The selection chain: the edited object in white, the others in green.
    if (!object->nextSelected) return;
    for (EditorObject* o = object; o; o = o->nextSelected) {
        V3 centre;
        o->local2world(&centre, 0.0f, 0.0f, 0.0f);
        if (o->boundsRadius > 0.0f) centre = o->boundsCentre;
        const float radius = std::max(o->boundsRadius, 16.0f);
        const uint32_t colour = o == object ? 0xFFFFFFFFu : 0xFF00FF00u;
        Skin* circle = qov && qov->pResourceManager ? qov->pResourceManager->find<Skin>(false, u"editor_circle:0") : nullptr;
        const float width = circle ? circle->width : 0.0f;
        if (width > 0.0f) drawSprite(u"editor_circle:0", centre, 2.0f * radius / width, colour);
        else drawRectOutline(DrawRect{centre.x - radius, centre.y + radius, centre.x + radius, centre.y - radius}, colour);
    }
}
