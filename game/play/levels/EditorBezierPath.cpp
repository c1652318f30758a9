// Level paths.
#include "levels/EditorBezierPath.h"

#include <cmath>

#include "enemies/nav/LevelCamera.h"
#include "fx/GameResources.h"
#include "levels/LevelEnumProperty.h"
#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyFloat.h"
#include "property/PropertySubObject.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorBezierVertex, QovBase, class_ids::EditorBezierVertex)
QOV_RUNTIME_CLASS_ID(EditorBezierPath, A99Object, class_ids::EditorBezierPath)

namespace {

PropertyContainer* planarPair(const WString& name, V3& v) {
    auto* pair = new PropertyContainer(name, 0);
    pair->addChild(new PropertyFloat(u"x", 0, &v.x));
    pair->addChild(new PropertyFloat(u"y", 0, &v.y));
    return pair;
}

} // namespace

void EditorBezierVertex::addPropertiesTo(PropertyContainer* container) {
    QovBase::addPropertiesTo(container);
    container->addChild(planarPair(u"vertex", position));
    container->addChild(planarPair(u"tangent", tangent));
}

EditorBezierPath::EditorBezierPath() { editorSkin = findGameResource<Skin>(u"editor_icons:5"); }

EditorBezierPath::~EditorBezierPath() = default;

void EditorBezierPath::addPropertiesTo(PropertyContainer* container) {
    A99Object::addPropertiesTo(container);
    container->addChild(new PropertyBool(u"bLooping", Property::EDITOR_MARK, &bLooping));
    container->addChild(new PropertyFloat(u"totalLength", Property::EDITOR_MARK, &totalLength));
    container->addChild(new LevelEnumProperty(u"style", 0, &style, 3));
    container->addChild(new PropertySubObject(u"vertices", 0, &vertices));
    container->addChild(new PropertySubObject(u"segments", 0, &segments));
}

void EditorBezierPath::netPostReplicate2() {
    A99Object::netPostReplicate2();
    rebuild();
}

void EditorBezierPath::addVertex(float x, float y, float tx, float ty) {
    auto* vertex = new EditorBezierVertex();
    vertex->position = V3(x, y, 0.0f);
    vertex->tangent = V3(tx, ty, 0.0f);
    vertices.addChild(vertex);
    rebuild();
}

int32_t EditorBezierPath::vertexCount() const {
    int32_t n = 0;
    for (const BasicLink* c = vertices.firstChild; c; c = c->next)
        if (dynamic_cast<const EditorBezierVertex*>(static_cast<const QovBase*>(c))) ++n;
    return n;
}

void EditorBezierPath::rebuild() {
    fillBezierPath(nullptr, &curve_, true);
    totalLength = curve_.getLength();
}

void EditorBezierPath::evaluate(V3* out, float distance, float* heading, bool extendBefore, bool extendAfter) const {
    if (curve_.isEmpty()) {
        *out = V3(0.0f, 0.0f, 0.0f);
        if (heading) *heading = 0.0f;
        return;
    }
    curve_.evaluate(out, distance, heading, extendBefore, extendAfter);
}

V3 EditorBezierPath::toWorld(const V3& p) const {
    const float c = std::cos(rotation.z), s = std::sin(rotation.z);
    const float x = p.x * scale.x, y = p.y * scale.y;
    return V3(position.x + c * x - s * y, position.y + s * x + c * y, position.z + p.z);
}

void EditorBezierPath::fillBezierPath(int32_t*, BezierPath* out, bool local) const {
    out->clear();
    out->style = style;
    const V3 camera = local ? V3(0.0f, 0.0f, 0.0f) : levelCameraPosition();
    int32_t n = 0;
    for (const BasicLink* c = vertices.firstChild; c && n < kMaxVertices; c = c->next) {
        const auto* v = dynamic_cast<const EditorBezierVertex*>(static_cast<const QovBase*>(c));
        if (!v) continue;
        ++n;
        V3 p = v->position, t = v->tangent;
        if (!local) {
            const V3 w = toWorld(p), tip = toWorld(V3(p.x + t.x, p.y + t.y, p.z + t.z));
            p = V3(w.x - camera.x, w.y - camera.y, w.z);
            t = V3(tip.x - w.x, tip.y - w.y, tip.z - w.z);
        }
        out->addVertex(p.x, p.y, p.z, t.x, t.y, t.z);
    }
    if (bLooping && n > 1) out->closeLoop();
}
