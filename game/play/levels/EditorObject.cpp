// Editor objects.
#include "levels/EditorObject.h"

#include <cmath>

#include "base/Fatal.h"
#include "levels/EditorLevel.h"
#include "levels/EditorParallaxLayer.h"
#include "input/QovInput.h"
#include "math/Matrix4.h"
#include "object/QovEvent.h"
#include "plat/KeyCodes.h"
#include "time/TimeKeeper.h"
#include "wire/Packet.h"

#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyInt.h"
#include "property/PropertyPointer.h"
#include "property/PropertyRPC.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorObject, Renderable, class_ids::EditorObject)
QOV_RPC_CLASS(EditorObjectRpcConstruct, class_ids::EditorObjectRpcConstruct)

LevelEditorState* levelEditorState() {
    return THELEVEL && THELEVEL->editor ? dynamic_cast<LevelEditorState*>(THELEVEL->editor) : nullptr;
}

EditorObject::EditorObject() {
    if (LevelEditorState* editing = levelEditorState()) editorObjectUID = editing->takeEditorObjectUID();
}

void EditorObject::netPostReplicate() {
    Renderable::netPostReplicate();
    if (levelEditorState()) homeList = homeListIn(THELEVEL);
}

QovBase* EditorObject::homeListIn(EditorLevel* level) { return level->miscList; }

std::unique_ptr<PropertyPointer> EditorObject::getSkinSlot() {
    if (bOwnsSkin) return nullptr;
    return std::make_unique<PropertyPointer>(u"pSkin", Property::RESOURCE, &pSkin, &Skin::classRecord);
}

void EditorObject::onEdited() { updateVisuals(); }

namespace {

// Whether a descriptor below `p` points at `target` (resources aside).
bool refersTo(QovBase* p, const QovBase* target) {
    auto* pointer = dynamic_cast<PropertyPointer*>(p);
    if (pointer && !(pointer->flags & Property::RESOURCE) && pointer->getValue() == target) return true;
    for (BasicLink* c = p->firstChild; c; c = c->next)
        if (refersTo(static_cast<QovBase*>(c), target)) return true;
    return false;
}

void rebuildReferrers(QovBase* root, EditorObject* edited) {
    for (BasicLink* c = root->firstChild; c; c = c->next) {
        auto* child = static_cast<QovBase*>(c);
        auto* object = dynamic_cast<EditorObject*>(child);
        if (object && object != edited && refersTo(object->getProperties().get(), edited)) object->onEdited();
        rebuildReferrers(child, edited);
    }
}

} // namespace

void EditorObject::notifyEdited() {
    onEdited();
    if (levelEditorState()) rebuildReferrers(THELEVEL, this);
}

bool EditorObject::handleEvent(QovEvent* event) {
    if (event->kind != 8) return Renderable::handleEvent(event);
    notifyEdited();
    return true;
}

void EditorObject::netSerialize(Packet* packet) {
    if (packet->isWriting()) {
        Renderable::netSerialize(packet);
        return;
    }
    // The transform is made without its inverse first, so that a scale of 0 read from a file
    // is a refusal of the file, not the fatal error of a failed inversion; a scale that is not
    // a number is refused on every object.
    const bool inverse = bHasInvXform;
    bHasInvXform = false;
    Renderable::netSerialize(packet);
    bHasInvXform = inverse;
    if (!transformFault().empty()) {
        packet->setError();
        return;
    }
    if (inverse && scaleInRange()) updateVisuals();
}

bool EditorObject::hasInvertibleTransform() {
    const bool inverse = bHasInvXform;
    bHasInvXform = false;
    calcXform();
    bHasInvXform = inverse;
    Matrix4 inverted;
    if (!matrixInverse(inverted, nullptr, xform)) return false;
    // A scale too near 0 (1e-45) inverts to infinities: the object vanishes as with 0.
    for (const auto& row : inverted.m)
        for (float value : row)
            if (!std::isfinite(value)) return false;
    return true;
}

bool EditorObject::scaleInRange() const {
    return kScaleRange.holds(scale.x) && kScaleRange.holds(scale.y) && kScaleRange.holds(scale.z);
}

WString EditorObject::transformFault() {
    const V3 parts[] = {scale, position, rotation};
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(parts[i].x) || !std::isfinite(parts[i].y) || !std::isfinite(parts[i].z))
            return i == 0 ? u"a scale that is not a finite number" : u"a position or turn that is not a finite number";
    if (!bHasInvXform) return u"";
    // Outside its declared range a scale is refused by the range's check, in the words the
    // editor's panel uses; its inverse is not tried (a huge scale overflows the determinant).
    if (!scaleInRange()) return u"";
    // A terrain finds the segment under each decoration's anchor through its inverse: mirrored,
    // the anchors fall on the far end and the strips (the sea floor's rock body) run off it.
    if (scale.x < 0.0f || scale.y < 0.0f || scale.z < 0.0f) return u"a negative scale";
    if (hasInvertibleTransform()) return u"";
    return scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f ? u"a scale of 0" : u"a scale too near 0";
}

bool EditorObject::onEditorKey(const QovInput&, EditorObject*, const V3&) { return false; }

bool EditorObject::isLinkGesture(const QovInput& input) { return input.isKeyHitBy(plat::DIK_L, 2); }

void EditorObject::local_construct() { (void)QOV_REQUIRE_TEXT(THELEVEL != nullptr, u"THELEVEL!=NULL"); }

void EditorObject::addPropertiesTo(PropertyContainer* container) {
    Renderable::addPropertiesTo(container);
    container->addChild(new PropertyInt(u"editorObjectUID", Property::EDITOR_MARK, &editorObjectUID));
    container->addChild(new PropertyBool(u"bUndeletable", 0, &bUndeletable));
    container->addChild(new PropertyBool(u"bUnduplicatable", 0, &bUnduplicatable));
    container->addChild(new PropertyRPC<EditorObjectRpcConstruct>(u"construct", Property::CONSTRUCTOR, this));
}

// --- Editing ---

void EditorObject::editorTranslate(float dx, float dy, float dz) {
    position = V3(position.x + dx, position.y + dy, position.z + dz);
    updateVisuals();
    notifyReferrers();
}

void EditorObject::editorSetRotation(float x, float y, float z) {
    rotation = V3(x, y, z);
    updateVisuals();
    notifyReferrers();
}

void EditorObject::editorSetScale(float x, float y, float z) {
    scale = V3(x, y, z);
    updateVisuals();
    notifyReferrers();
}

float EditorObject::snapToGrid(float value, int32_t grid) {
    if (grid <= 0) return value; // a grid of no size snaps nothing
    return std::trunc((value + float(grid / 2)) / float(grid)) * float(grid);
}

V3 EditorObject::flippedScale(V3 s) {
    if (s.y < 0.0f) return V3(std::fabs(s.x), std::fabs(s.y), s.z);
    if (s.x > 0.0f) return V3(-s.x, std::fabs(s.y), s.z);
    if (s.y > 0.0f) return V3(std::fabs(s.x), -s.y, s.z);
    return s;
}

float EditorObject::limitScale(float value) {
    const float largest = static_cast<float>(kScaleRange.max);
    if (std::fabs(value) > largest) return value > 0.0f ? largest : -largest;
    if (std::fabs(value) >= 0.01f) return value;
    return value > 0.0f ? 0.01f : -0.01f;
}

V3 EditorObject::draggedScale(V3 s, V3 current, V3 previous, V3 movement, int32_t modifiers) {
    if (modifiers == 2) return V3(1.0f, 1.0f, 1.0f);
    float rx = previous.x != 0.0f ? std::fabs(current.x / previous.x) : 1.0f;
    float ry = previous.y != 0.0f ? std::fabs(current.y / previous.y) : 1.0f;
    if (modifiers != 1) rx = ry = 0.5f * (rx + ry);
    if (modifiers == 3) {
        if (std::fabs(movement.x) > std::fabs(movement.y))
            ry = 1.0f;
        else
            rx = 1.0f;
    }
    return V3(limitScale(s.x * rx), limitScale(s.y * ry), s.z);
}

float EditorObject::draggedRotation(float rotationZ, V3 at, V3 current, V3 previous) {
    const float a = std::atan2(current.y - at.y, current.x - at.x);
    const float b = std::atan2(previous.y - at.y, previous.x - at.x);
    constexpr float kTurn = 6.283185307f;
    float z = std::fmod(rotationZ + (a - b), kTurn);
    if (z < 0.0f) z += kTurn;
    return z >= kTurn ? 0.0f : z;
}

namespace {

// The layer after (step 1) or before (step -1) the list `parent` among the edited level's
// layers; null when `parent` is no layer or has none on that side.
QovBase* neighbourLayer(QovBase* parent, int step) {
    if (!THELEVEL) return nullptr;
    for (int i = 0; i < EditorLevel::LAYER_COUNT; ++i) {
        if (THELEVEL->layers[i] != parent) continue;
        const int next = i + step;
        return next >= 0 && next < EditorLevel::LAYER_COUNT ? THELEVEL->layers[next] : nullptr;
    }
    return nullptr;
}

} // namespace

void EditorObject::moveProxyAfter(EditorObject* target) {
    QovBase* parent = getParent();
    if (!parent) return;
    if (!target) {
        if (next) {
            parent->removeChild(this);
            parent->addChild(this);
        } else if (QovBase* layer = neighbourLayer(parent, 1)) {
            parent->removeChild(this);
            layer->addChild(this);
        }
        return;
    }
    QOV_ASSERT_TEXT(target->getParent() != nullptr, u"targetParent!=NULL");
    if (target == this || target->getParent() != parent) return;
    parent->removeChild(this);
    parent->insertChildAfter(this, target);
}

void EditorObject::moveProxyBefore(EditorObject* target) {
    QovBase* parent = getParent();
    if (!parent) return;
    if (!target) {
        if (parent->firstChild != this) {
            parent->removeChild(this);
            parent->prependChild(this);
        } else if (QovBase* layer = neighbourLayer(parent, -1)) {
            parent->removeChild(this);
            layer->prependChild(this);
        }
        return;
    }
    QOV_ASSERT_TEXT(target->getParent() != nullptr, u"targetParent!=NULL");
    if (target == this || target->getParent() != parent) return;
    parent->removeChild(this);
    parent->insertChildBefore(this, target);
}
