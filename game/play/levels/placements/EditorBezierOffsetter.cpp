// Families of paths between two level paths.
#include "levels/placements/EditorBezierOffsetter.h"

#include <algorithm>

#include "levels/scenery/BezierOffsetterBlend.h"
#include "levels/LevelEnumProperty.h"
#include "net/NetRole.h"
#include "property/PropertyContainer.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
#include "property/PropertyReferenceBase.h"
#include "world/BezierPath.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorBezierOffsetter, EditorBezierPath, class_ids::EditorBezierOffsetter)

namespace {

V3 lerpClamped(const V3& a, const V3& b, float u) {
    const float t = std::clamp(u, 0.0f, 1.0f);
    return V3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

} // namespace

void EditorBezierOffsetter::addPropertiesTo(PropertyContainer* container) {
    EditorBezierPath::addPropertiesTo(container);
    container->addChild(new PropertyReferenceBase(u"pBezier1", Property::UNRESOLVED_SLOT, &pBezier1,
                                                  &EditorBezierPath::classRecord));
    container->addChild(new PropertyReferenceBase(u"pBezier2", Property::UNRESOLVED_SLOT, &pBezier2,
                                                  &EditorBezierPath::classRecord));
    container->addChild(new LevelEnumProperty(u"offsetterMode", 0, &offsetterMode, MODE_COUNT));
    container->addChild(new PropertyFloat(u"offsetterStep", 0, &offsetterStep));
    container->addChild(new PropertyInt(u"offsetterBatching", 0, &offsetterBatching));
}

void EditorBezierOffsetter::fillBezierPath(int32_t* index, BezierPath* out, bool local) {
    if (!out) return;
    EditorBezierPath* a = pBezier1 ? pBezier1 : pBezier2;
    EditorBezierPath* b = pBezier2 ? pBezier2 : pBezier1;
    if (!a) {
        EditorBezierPath::fillBezierPath(index, out, local);
        return;
    }
    const bool running = NetRole::running() != nullptr;
    bezier_offsetter::Generator generator;
    float u = bezier_offsetter::blendFor(offsetterMode, offsetterStep, offsetterBatching, index ? *index : 0,
                                         bezier_offsetter::seedOf(editorObjectUID), running, &generator);
    const int32_t n = std::min(a->vertexCount(), b->vertexCount());
    for (int32_t i = 0; i < n; ++i) {
        const EditorBezierVertex* va = a->vertexAt(i);
        const EditorBezierVertex* vb = b->vertexAt(i);
        if (!va || !vb) break;
        appendVertexTo(out, lerpClamped(va->position, vb->position, u), lerpClamped(va->tangent, vb->tangent, u),
                       local);
        // Each vertex of a member at random draws its own blend.
        if (offsetterMode == bezier_offsetter::MODE_RANDOM_PER_VERTEX && running) u = generator.next();
    }
    if (bLooping && n >= 2) out->closeLoop();
}

bool EditorBezierOffsetter::onEditorKey(const QovInput& input, EditorObject* hovered, const V3&) {
    auto* path = dynamic_cast<EditorBezierPath*>(hovered);
    if (!isLinkGesture(input) || !path) return false;
    (pBezier1 ? pBezier2 : pBezier1) = path;
    return true;
}
