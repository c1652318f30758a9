// Paths of a level.
#include "levels/placements/EditorBezierPath.h"

#include <cmath>

#include "fx/GameResources.h"
#include "levels/EditorLevel.h"
#include "levels/placements/EditorNavCommand.h"
#include "levels/LevelEnumProperty.h"
#include "math/Easing.h"
#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyFloat.h"
#include "property/PropertyPointer.h"
#include "property/PropertyReferenceBase.h"
#include "property/PropertySubObject.h"
#include "render/Skin.h"
#include "world/BezierPath.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorBezierVertex, QovBase, class_ids::EditorBezierVertex)
QOV_RUNTIME_CLASS_ID(EditorBezierSegment, QovBase, class_ids::EditorBezierSegment)
QOV_RUNTIME_CLASS_ID(EditorBezierPath, A99Object, class_ids::EditorBezierPath)

QovBase* EditorBezierPath::homeListIn(EditorLevel* level) { return level->bezierList; }

void EditorBezierPath::onEdited() {
    measure();
    A99Object::onEdited();
}

namespace {

// Shown by the editor's panel but not changed there.
constexpr uint32_t kReadOnly = 8;

V3 lerp(const V3& a, const V3& b, float u) {
    return V3(a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u, a.z + (b.z - a.z) * u);
}

void addPair(PropertyContainer* container, const char16_t* name, V3& v) {
    auto* pair = new PropertyContainer(name, 0);
    pair->addChild(new PropertyFloat(u"x", 0, &v.x));
    pair->addChild(new PropertyFloat(u"y", 0, &v.y));
    container->addChild(pair);
}

} // namespace

void EditorBezierVertex::addPropertiesTo(PropertyContainer* container) {
    QovBase::addPropertiesTo(container);
    addPair(container, u"vertex", position);
    addPair(container, u"tangent", tangent);
}

void EditorBezierSegment::addPropertiesTo(PropertyContainer* container) {
    QovBase::addPropertiesTo(container);
    container->addChild(new PropertyReferenceBase(u"v1", 0, &v1, &EditorBezierVertex::classRecord));
    container->addChild(new PropertyReferenceBase(u"v2", 0, &v2, &EditorBezierVertex::classRecord));
    container->addChild(new PropertyPointer(u"pPath", 0, &pPath, &EditorBezierPath::classRecord));
}

void EditorBezierSegment::netPostReplicate() {
    QovBase::netPostReplicate();
    calcLength();
}

V3 EditorBezierSegment::evaluate(float u) const {
    if (!hasVertices()) return V3();
    const V3 p0 = v1->position, p1 = v2->position;
    const V3 c0(p0.x + v1->tangent.x, p0.y + v1->tangent.y, p0.z + v1->tangent.z);
    const V3 c1(p1.x - v2->tangent.x, p1.y - v2->tangent.y, p1.z - v2->tangent.z);
    u = clamp01(u);
    const V3 a = lerp(p0, c0, u), b = lerp(c0, c1, u), c = lerp(c1, p1, u);
    return lerp(lerp(a, b, u), lerp(b, c, u), u);
}

V3 EditorBezierSegment::evaluateLinear(float u) const {
    if (!hasVertices()) return V3();
    return lerp(v1->position, v2->position, clamp01(u));
}

float EditorBezierSegment::getHeading(float u) const {
    if (!hasVertices()) return 0.0f;
    u = clamp01(u);
    const float u2 = u + 1.0f / 128.0f;
    V3 direction = v2->tangent;
    if (u2 < 1.0f) {
        const V3 a = evaluate(u), b = evaluate(u2);
        direction = V3(b.x - a.x, b.y - a.y, b.z - a.z);
    }
    return std::atan2(direction.y, direction.x);
}

void EditorBezierSegment::calcLength() {
    length = 0.0f;
    if (!hasVertices()) return;
    V3 previous = v1->position;
    for (int32_t i = 0; i < kLengthSamples; ++i) {
        const V3 p = evaluate(static_cast<float>(i) / static_cast<float>(kLengthSamples - 1));
        length += p.distanceTo(previous);
        previous = p;
    }
}

// The inverse transform serves only an editor's pointer; the game never asks it, and a level
// file's scale of 0 would make it fail on reading.
EditorBezierPath::EditorBezierPath() { editorSkin = findGameResource<Skin>(u"editor_icons:5"); }

void EditorBezierPath::addPropertiesTo(PropertyContainer* container) {
    A99Object::addPropertiesTo(container);
    container->addChild(new PropertyBool(u"bLooping", kReadOnly, &bLooping));
    container->addChild(new PropertyFloat(u"totalLength", kReadOnly, &totalLength));
    container->addChild(new LevelEnumProperty(u"style", 0, &style, STYLE_COUNT));
    container->addChild(new PropertySubObject(u"vertices", 0, &vertices));
    container->addChild(new PropertySubObject(u"segments", 0, &segments));
}

void EditorBezierPath::netPostReplicate() {
    A99Object::netPostReplicate();
    measure();
}

void EditorBezierPath::netPostReplicate2() {
    A99Object::netPostReplicate2();
    if (pSkin) return;
    float largest = 0.0f;
    for (BasicLink* c = vertices.firstChild; c; c = c->next) {
        const V3 p = static_cast<EditorBezierVertex*>(static_cast<QovBase*>(c))->position;
        largest = std::fmax(largest, p.lengthSquared());
    }
    boundsRadius = std::sqrt(largest);
}

void EditorBezierPath::measure() {
    segments_.clear();
    totalLength = 0.0f;
    for (BasicLink* c = segments.firstChild; c; c = c->next) {
        auto* segment = dynamic_cast<EditorBezierSegment*>(static_cast<QovBase*>(c));
        if (!segment || !segment->hasVertices()) continue;
        segment->calcLength();
        segments_.push_back(segment);
        totalLength += segment->length;
    }
}

int32_t EditorBezierPath::vertexCount() const { return vertices.countChildren(); }

EditorBezierVertex* EditorBezierPath::vertexAt(int32_t i) const {
    int32_t k = 0;
    for (BasicLink* c = vertices.firstChild; c; c = c->next, ++k)
        if (k == i) return dynamic_cast<EditorBezierVertex*>(static_cast<QovBase*>(c));
    return nullptr;
}

float EditorBezierPath::placeOnPath(float d) const {
    if (bLooping && totalLength > 0.0f) {
        const float r = std::fmod(d, totalLength);
        return d < 0.0f ? r + totalLength : r;
    }
    if (!(d > 0.0f)) return 0.0f;
    return d < totalLength ? d : totalLength;
}

const EditorBezierSegment* EditorBezierPath::findSegment(float d, float* curvePosition) const {
    if (segments_.empty()) return nullptr;
    d = placeOnPath(d);
    float sum = 0.0f;
    for (const EditorBezierSegment* segment : segments_) {
        sum += segment->length;
        if (sum > d) {
            if (curvePosition) *curvePosition = segment->length > 0.0f ? 1.0f - (sum - d) / segment->length : 0.0f;
            return segment;
        }
    }
    if (curvePosition) *curvePosition = 1.0f;
    return segments_.back();
}

V3 EditorBezierPath::evaluate(float d, float* heading, bool extrapolateStart, bool extrapolateEnd) const {
    if (segments_.empty()) {
        if (heading) *heading = 0.0f;
        const EditorBezierVertex* first = vertexAt(0);
        return first ? first->position : V3();
    }
    const bool wraps = bLooping && totalLength > 0.0f;
    if (!wraps && extrapolateStart && d < 0.0f) {
        const EditorBezierSegment* s = segments_.front();
        const float h = s->getHeading(0.0f);
        if (heading) *heading = h;
        const V3 p = s->evaluate(0.0f);
        return V3(p.x + d * std::cos(h), p.y + d * std::sin(h), p.z);
    }
    if (!wraps && extrapolateEnd && d > totalLength) {
        const EditorBezierSegment* s = segments_.back();
        const float h = s->getHeading(1.0f);
        if (heading) *heading = h;
        const V3 p = s->evaluate(1.0f);
        const float excess = d - totalLength;
        return V3(p.x + excess * std::cos(h), p.y + excess * std::sin(h), p.z);
    }
    float u = 0.0f;
    const EditorBezierSegment* s = findSegment(d, &u);
    if (heading) *heading = s->getHeading(u);
    return s->evaluate(u);
}

V3 EditorBezierPath::evaluateLinear(float d) const {
    float u = 0.0f;
    const EditorBezierSegment* s = findSegment(d, &u);
    if (s) return s->evaluateLinear(u);
    const EditorBezierVertex* first = vertexAt(0);
    return first ? first->position : V3();
}

V3 EditorBezierPath::evaluateStyle(float d) const {
    return style == STYLE_BEZIER ? evaluate(d, nullptr, false, false) : evaluateLinear(d);
}

void EditorBezierPath::appendSegment(EditorBezierVertex* from, EditorBezierVertex* to) {
    auto* segment = new EditorBezierSegment();
    segment->pPath = this;
    segment->v1 = from;
    segment->v2 = to;
    segment->calcLength();
    segments.addChild(segment);
}

void EditorBezierPath::addVertex(float x, float y, float z) {
    auto* vertex = new EditorBezierVertex();
    vertex->position = V3(x, y, z);
    auto* last = static_cast<EditorBezierVertex*>(static_cast<QovBase*>(vertices.lastChild));
    vertices.addChild(vertex);
    if (last) {
        const float third = 1.0f / 3.0f;
        const V3 t((x - last->position.x) * third, (y - last->position.y) * third, (z - last->position.z) * third);
        if (static_cast<QovBase*>(vertices.firstChild) == last) last->tangent = t;
        vertex->tangent = t;
        appendSegment(last, vertex);
    }
    measure();
}

void EditorBezierPath::closeLoop() {
    if (bLooping || vertexCount() < 2) return;
    appendSegment(static_cast<EditorBezierVertex*>(static_cast<QovBase*>(vertices.lastChild)),
                  static_cast<EditorBezierVertex*>(static_cast<QovBase*>(vertices.firstChild)));
    bLooping = true;
    measure();
}

void EditorBezierPath::removeLastVertex() {
    if (vertexCount() < 3) return;
    auto* last = static_cast<EditorBezierVertex*>(static_cast<QovBase*>(vertices.lastChild));
    for (BasicLink* c = segments.firstChild; c;) {
        auto* segment = static_cast<EditorBezierSegment*>(static_cast<QovBase*>(c));
        c = c->next;
        if (segment->v1 == last || segment->v2 == last) delete segment;
    }
    delete last;
    measure();
}

void EditorBezierPath::setVertex(int32_t i, V3 position, V3 tangent) {
    EditorBezierVertex* vertex = vertexAt(i);
    if (!vertex) return;
    vertex->position = position;
    vertex->tangent = tangent;
    measure();
}

void EditorBezierPath::fillBezierPath(int32_t*, BezierPath* out, bool local) {
    if (!out) return;
    int32_t added = 0;
    for (BasicLink* c = vertices.firstChild; c; c = c->next) {
        const auto* vertex = static_cast<EditorBezierVertex*>(static_cast<QovBase*>(c));
        appendVertexTo(out, vertex->position, vertex->tangent, local);
        ++added;
    }
    if (bLooping && added >= 2) out->closeLoop();
}

void EditorBezierPath::appendVertexTo(BezierPath* out, V3 p, V3 t, bool local) {
    if (!local) {
        V3 w, w2;
        local2world(&w, p.x, p.y, p.z);
        local2world(&w2, p.x + t.x, p.y + t.y, p.z + t.z);
        t = V3(w2.x - w.x, w2.y - w.y, w2.z - w.z);
        p = EditorNavCommand::levelToGameView(w);
    }
    out->addVertex(p.x, p.y, p.z, t.x, t.y, t.z);
}
