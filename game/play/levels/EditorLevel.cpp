// Levels: the tree, trigger order, rail metrics and geometry, lookups and the level camera.
#include "levels/EditorLevel.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "camera/Camera.h"
#include "controller/GameHooks.h"
#include "enemies/nav/LevelCamera.h"
#include "levels/EditorCameraRailNode.h"
#include "levels/EditorParallaxLayer.h"
#include "levels/EditorScreenRecord.h"
#include "levels/EditorSpawnTrigger.h"
#include "levels/EditorTerrain.h"
#include "property/PropertyContainer.h"
#include "property/PropertyPointer.h"
#include "property/PropertyRPC.h"
#include "render/Quad.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorLevel, Context, class_ids::EditorLevel)
QOV_RPC_CLASS(EditorLevelRpcCreateDefaultObjects, class_ids::EditorLevelRpcCreateDefaultObjects)

namespace {

constexpr float kDefaultCameraSpeed = 25.0f;
constexpr float kDefaultCameraAcceleration = 25.0f;

// The rail nodes of the list as they are now (the editor adds, moves and removes them).
std::vector<V3> railPositions(const QovBase* list) {
    std::vector<V3> nodes;
    for (BasicLink* c = list ? list->firstChild : nullptr; c; c = c->next)
        if (auto* node = dynamic_cast<EditorCameraRailNode*>(static_cast<QovBase*>(c)); node && !node->bDeleted)
            nodes.push_back(node->position);
    return nodes;
}

} // namespace

EditorLevel::EditorLevel() { camera->bPixelSnap = false; }

EditorLevel::~EditorLevel() = default;

void EditorLevel::addPropertiesTo(PropertyContainer* container) {
    // A screen's own fields are not level data: only the object base and the level's pointers.
    QovBase::addPropertiesTo(container);
    container->addChild(new PropertyPointer(u"editor", 0, &editor, &Context::classRecord));
    static const char16_t* const kLayerNames[LAYER_COUNT] = {u"layers[LAYER_REARPARALLAX]", u"layers[LAYER_REAR]",
                                                             u"layers[LAYER_FRONT]", u"layers[LAYER_FRONTPARALLAX]"};
    for (int32_t i = 0; i < LAYER_COUNT; ++i)
        container->addChild(new PropertyPointer(kLayerNames[i], 0, &layers[i], &EditorParallaxLayer::classRecord));
    container->addChild(new PropertyPointer(u"terrainList", 0, &terrainList, &QovBase::classRecord));
    container->addChild(new PropertyPointer(u"triggerList", 0, &triggerList, &QovBase::classRecord));
    container->addChild(new PropertyPointer(u"collisionList", 0, &collisionList, &QovBase::classRecord));
    container->addChild(new PropertyPointer(u"cameraRailNodeList", 0, &cameraRailNodeList, &QovBase::classRecord));
    container->addChild(new PropertyPointer(u"bezierList", 0, &bezierList, &QovBase::classRecord));
    container->addChild(new PropertyPointer(u"miscList", 0, &miscList, &QovBase::classRecord));
    container->addChild(new PropertyRPC<EditorLevelRpcCreateDefaultObjects>(u"createDefaultObjects", 0, this));
}

void EditorLevel::netPostReplicate() {
    Context::netPostReplicate();
    sortTriggers();
    computeRailMetrics();
}

void EditorLevel::sortTriggers() {
    if (!triggerList) return;
    std::vector<QovBase*> children;
    for (BasicLink* c = triggerList->firstChild; c; c = c->next) children.push_back(static_cast<QovBase*>(c));
    auto distanceOf = [](QovBase* o) {
        auto* t = dynamic_cast<EditorSpawnTrigger*>(o);
        // Sorted before the level is checked: a distance that is not a number sorts last, so
        // that the order stays strict.
        if (!t) return 0.0f;
        return std::isfinite(t->railActivationLength) ? t->railActivationLength : HUGE_VALF;
    };
    // Stable: triggers at one distance keep the order the file gives them.
    std::stable_sort(children.begin(), children.end(),
                     [&](QovBase* a, QovBase* b) { return distanceOf(a) < distanceOf(b); });
    for (QovBase* child : children) triggerList->removeChild(child);
    for (QovBase* child : children) triggerList->addChild(child);
}

V3 EditorLevel::getCameraRailPosition(float d) const {
    const std::vector<V3> nodes = railPositions(cameraRailNodeList);
    if (nodes.empty()) return V3();
    float remaining = d;
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        const V3 a = nodes[i], b = nodes[i + 1];
        if (remaining < 0.0f) return a;
        const float length = a.distanceTo(b);
        if (length >= remaining) {
            // A segment of no length is passed at once (its direction is undefined).
            if (length <= 0.0f) return a;
            const float s = remaining / length;
            return V3(a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.z + (b.z - a.z) * s);
        }
        remaining -= length;
    }
    return nodes.back();
}

float EditorLevel::findRailDistance(float x, float y, float z) const {
    const std::vector<V3> nodes = railPositions(cameraRailNodeList);
    const V3 p(x, y, z);
    float best = 999999.0f, result = 0.0f, total = 0.0f;
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        const V3 a = nodes[i], b = nodes[i + 1];
        const float length = a.distanceTo(b);
        // Two nodes at one place make no segment to lie beside: only their point counts.
        const V3 u = length > 0.0f ? V3((b.x - a.x) / length, (b.y - a.y) / length, (b.z - a.z) / length) : V3();
        const float t = (p.x - a.x) * u.x + (p.y - a.y) * u.y + (p.z - a.z) * u.z;
        float distance = 0.0f, at = total;
        if (t < 0.0f || length <= 0.0f) {
            distance = p.distanceTo(a);
        } else if (t > length) {
            distance = p.distanceTo(b);
            at = total + length;
        } else {
            distance = std::fabs(u.x * (p.y - a.y) - u.y * (p.x - a.x));
            at = total + t;
        }
        if (distance <= best) {
            best = distance;
            result = at;
        }
        total += length;
    }
    return result;
}

void EditorLevel::computeRailMetrics() {
    rail_.clear();
    railObjects_.clear();
    if (!cameraRailNodeList) return;
    for (BasicLink* c = cameraRailNodeList->firstChild; c; c = c->next)
        if (auto* node = dynamic_cast<EditorCameraRailNode*>(static_cast<QovBase*>(c)); node && !node->bDeleted)
            railObjects_.push_back(node);
    int32_t key = -1;
    float total = 0.0f;
    for (size_t i = 0; i < railObjects_.size(); ++i) {
        EditorCameraRailNode* node = railObjects_[i];
        node->railIndex = static_cast<int32_t>(i);
        if (node->nodeType == 2) ++key;
        node->key = key;
        // The last node's length is 0 also when it was a middle one before the editor removed
        // the nodes after it.
        node->segmentLength = i + 1 < railObjects_.size() ? node->position.distanceTo(railObjects_[i + 1]->position) : 0.0f;
        node->startDistance = total;
        total += node->segmentLength;

        RailNode view;
        view.position = node->position;
        view.nodeType = node->nodeType;
        view.cameraSpeed = node->cameraSpeed;
        view.cameraAcceleration = node->cameraAcceleration;
        view.cameraZoomFactor = node->cameraZoomFactor;
        view.cameraZoomTimeFactor = node->cameraZoomTimeFactor;
        view.directionOfTravel = node->directionOfTravel;
        view.key = node->key;
        view.segmentLength = node->segmentLength;
        view.railDistance = node->startDistance;
        rail_.push_back(view);
    }
}

bool EditorLevel::holdsAnotherScreen(const QovBase* object) const {
    for (BasicLink* c = object->firstChild; c; c = c->next) {
        auto* child = static_cast<QovBase*>(c);
        // The stored editor screen (checked by validate) holds nothing of the level.
        if (object == this && child == editor) continue;
        if (child->isKindOf(&Context::classRecord) && std::find(std::begin(layers), std::end(layers), child) == std::end(layers))
            return true;
        if (holdsAnotherScreen(child)) return true;
    }
    return false;
}

WString EditorLevel::validate() {
    // An editor screen is stored only as the level's last child, of the stored kind (a layer
    // or another screen named there would leave the tree when it is set aside).
    if (editor) {
        auto* record = dynamic_cast<EditorScreenRecord*>(editor);
        if (!record || editor->getRuntimeClass() != &EditorScreenRecord::classRecord || editor != lastChild)
            return u"its editor screen is not its last child";
        const V3 c = record->editorCamera;
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z))
            return u"its editor screen's camera lies at no finite place";
    }
    for (int32_t i = 0; i < LAYER_COUNT; ++i) {
        if (!layers[i] || layers[i]->getParent() != this) return formatString(u"layer %d is missing", i);
        for (int32_t j = 0; j < i; ++j)
            if (layers[j] == layers[i]) return formatString(u"layer %d repeats layer %d", i, j);
    }
    QovBase* const lists[] = {terrainList, triggerList, collisionList, cameraRailNodeList, bezierList, miscList};
    for (size_t i = 0; i < std::size(lists); ++i) {
        if (!lists[i] || lists[i]->getParent() != this || lists[i]->isKindOf(&Context::classRecord))
            return formatString(u"list %d is missing", int32_t(i));
        for (size_t j = 0; j < i; ++j)
            if (lists[j] == lists[i]) return formatString(u"list %d repeats list %d", int32_t(i), int32_t(j));
    }
    // The four layers are the only screens below the level: a level or a fifth layer anywhere
    // in the tree would be moved into no screen and checked by nothing.
    if (holdsAnotherScreen(this)) return u"it holds a screen other than its four layers";
    for (BasicLink* c = cameraRailNodeList->firstChild; c; c = c->next)
        if (!dynamic_cast<EditorCameraRailNode*>(static_cast<QovBase*>(c)))
            return u"its camera rail holds an object that is not a rail node";
    for (BasicLink* c = triggerList->firstChild; c; c = c->next) {
        auto* trigger = dynamic_cast<EditorSpawnTrigger*>(static_cast<QovBase*>(c));
        if (!trigger) return u"its trigger list holds an object that is not a trigger";
        if (!std::isfinite(trigger->railActivationLength)) return u"a trigger lies at no finite rail distance";
    }
    if (railObjects_.size() < 2) return u"its camera rail has fewer than two nodes";
    for (size_t i = 0; i < railObjects_.size(); ++i) {
        EditorCameraRailNode* node = railObjects_[i];
        if (!std::isfinite(node->position.x) || !std::isfinite(node->position.y) || !std::isfinite(node->position.z) ||
            !std::isfinite(rail_[i].railDistance + rail_[i].segmentLength))
            return u"a rail node lies at no finite place";
        // A node that never moves the camera would hold its wave open for ever.
        if (!(node->cameraSpeed > 0.0f) || !(node->cameraAcceleration > 0.0f)) {
            gameConsoleLine(u"EditorLevel::validate",
                            formatString(u"Rail node %d: speed %.1f, acceleration %.1f; the defaults taken.",
                                         int32_t(i), double(node->cameraSpeed), double(node->cameraAcceleration)));
            if (!(node->cameraSpeed > 0.0f)) node->cameraSpeed = rail_[i].cameraSpeed = kDefaultCameraSpeed;
            if (!(node->cameraAcceleration > 0.0f))
                node->cameraAcceleration = rail_[i].cameraAcceleration = kDefaultCameraAcceleration;
        }
    }
    return u"";
}

void EditorLevel::setStoredEditorAside() {
    auto* record = dynamic_cast<EditorScreenRecord*>(editor);
    editor = nullptr;
    if (!record) return;
    removeChild(record);
    storedEditor.reset(record);
}

EditorObject* EditorLevel::findInListByUID(QovBase* list, int32_t uid) {
    if (!list) return nullptr;
    for (BasicLink* c = list->firstChild; c; c = c->next) {
        auto* object = dynamic_cast<EditorObject*>(static_cast<QovBase*>(c));
        if (object && object->editorObjectUID == uid) return object;
    }
    return nullptr;
}

EditorSpawnTrigger* EditorLevel::findTriggerPointByUID(int32_t uid) const {
    return dynamic_cast<EditorSpawnTrigger*>(findInListByUID(triggerList, uid));
}

QovBase* EditorLevel::findMiscObjectByUID(int32_t uid) const { return findInListByUID(miscList, uid); }

const RailNode* EditorLevel::railNode(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < rail_.size() ? &rail_[size_t(index)] : nullptr;
}

void EditorLevel::setCameraPosition(float x, float y, float z) {
    camera->position = V3(x, y, z);
    camera->target.x = x;
    camera->target.y = y;
    for (EditorParallaxLayer* layer : layers) {
        if (!layer) continue;
        const float sx = layer->parallaxScalingX, sy = layer->parallaxScalingY;
        layer->camera->position = V3(sx * x, sy * y, z);
        layer->camera->target.x = sx * x;
        layer->camera->target.y = sy * y;
    }
}

V3 EditorLevel::cameraPosition() const { return camera->position; }

void EditorLevel::renderView() {
    // Nothing of a level is drawn in play yet: its layers hold no scenery.
}

QovBase* EditorLevel::sceneryLayer(int32_t index) const {
    return index >= 0 && index < LAYER_COUNT ? layers[index] : nullptr;
}

void EditorLevel::forgetSceneryLayer(const QovBase* layer) {
    for (EditorParallaxLayer*& mine : layers)
        if (mine == layer) mine = nullptr;
}

void EditorLevel::resetTriggerPoints() {
    if (!triggerList) return;
    for (BasicLink* c = triggerList->firstChild; c; c = c->next)
        if (auto* trigger = dynamic_cast<EditorSpawnTrigger*>(static_cast<QovBase*>(c))) trigger->bFired = false;
}

void EditorLevel::tick(double time, double dt) {
    // The scenery's own looks (swaying, convulsing, turning): local, nothing the sides share.
    for (EditorParallaxLayer* layer : layers)
        for (BasicLink* c = layer && layer->parent == this ? layer->firstChild : nullptr; c;) {
            auto* object = static_cast<QovBase*>(c);
            c = c->next;
            object->tick(time, dt);
        }
}

// --- The terrain ---

namespace {

// The colliding terrains of the level in list order, with the view point carried into the
// level's space by the game's camera; stops at the first terrain for which `test` answers true.
template <class Test>
bool anyLevelTerrain(const EditorLevel& level, const GameController& game, const V3& viewPoint, Test test) {
    if (!level.terrainList) return false;
    const V3 camera = levelCameraPosition(&game);
    const V3 p(viewPoint.x + camera.x, viewPoint.y + camera.y, viewPoint.z);
    for (BasicLink* c = level.terrainList->firstChild; c; c = c->next) {
        auto* terrain = dynamic_cast<EditorTerrain*>(static_cast<QovBase*>(c));
        if (terrain && terrain->bUseForCollisions && test(terrain, p)) return true;
    }
    return false;
}

} // namespace

bool EditorLevel::terrainSolidAt(const GameController& game, const V3& viewPoint) const {
    return anyLevelTerrain(*this, game, viewPoint,
                           [](EditorTerrain* terrain, const V3& p) { return terrain->isPointInside(p.x, p.y, p.z); });
}

bool EditorLevel::terrainBounce(const GameController& game, const V3& viewPoint, V3& velocity) const {
    return anyLevelTerrain(*this, game, viewPoint, [&velocity](EditorTerrain* terrain, const V3& p) {
        return terrain->collidePoint(p.x, p.y, p.z, &velocity);
    });
}

bool EditorLevel::terrainNormalAt(const GameController& game, const V3& viewPoint, V3* normal) const {
    return anyLevelTerrain(*this, game, viewPoint, [normal](EditorTerrain* terrain, const V3& p) {
        return terrain->topNormalAt(p.x, p.y, p.z, normal);
    });
}
