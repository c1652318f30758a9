// Tentacle placements.
#include "levels/placements/EditorTentacle.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "controller/GameHooks.h"
#include "controller/Spawn.h"
#include "fx/GameResources.h"
#include "levels/placements/EditorBezierPath.h"
#include "levels/LevelHazardSupport.h"
#include "levels/placements/Tentacle.h"
#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyDouble.h"
#include "property/PropertyFloat.h"
#include "property/PropertyPointer.h"
#include "property/PropertyReferenceBase.h"
#include "property/PropertySubObject.h"
#include "render/MeshSkin.h"
#include "render/Quad.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorTentacle, A99Object, class_ids::EditorTentacle)

namespace {

// A value a file may carry that the game cannot run with takes its default, with a line.
void keepPositive(float& value, float fallback, const char16_t* name, int32_t uid) {
    if (value > 0.0f && std::isfinite(value)) return;
    gameConsoleLine(u"EditorTentacle::netPostReplicate2",
                    formatString(u"Editor UID %d: %s %f is not usable; %f taken.", uid, WString(name),
                                 static_cast<double>(value), static_cast<double>(fallback)));
    value = fallback;
}

} // namespace

EditorTentacle::EditorTentacle() { pRefQuad = findGameResource<Quad>(u"qorbelmaw:0"); }

EditorTentacle::~EditorTentacle() = default;

void EditorTentacle::addPropertiesTo(PropertyContainer* container) {
    A99Object::addPropertiesTo(container);
    container->addChild(new PropertyPointer(u"pRefQuad", Property::RESOURCE, &pRefQuad, &Quad::classRecord));
    container->addChild(
        new PropertyReferenceBase(u"pBezier", Property::UNRESOLVED_SLOT, &pBezier, &EditorBezierPath::classRecord));
    container->addChild(new PropertySubObject(u"appearRail", 0, &appearRail));
    container->addChild(new PropertySubObject(u"disappearRail", 0, &disappearRail));
    container->addChild(new PropertyFloat(u"movementSpeed", 0, &movementSpeed));
    container->addChild(new PropertyFloat(u"movementAcceleration", 0, &movementAcceleration));
    container->addChild(new PropertyFloat(u"recoverSpeedFraction", 0, &recoverSpeedFraction));
    container->addChild(new PropertyDouble(u"painPause", 0, &painPause));
    container->addChild(new PropertyFloat(u"overallScaling", 0, &overallScaling));
    container->addChild(new PropertyFloat(u"minimumExtension", 0, &minimumExtension));
    container->addChild(new PropertyFloat(u"painRetraction", 0, &painRetraction));
    container->addChild(new PropertyBool(u"bTexFlipHorizontal", 0, &bTexFlipHorizontal));
    container->addChild(new PropertyBool(u"bTexFlipVertical", 0, &bTexFlipVertical));
    container->addChild(new PropertyBool(u"bTexRotate90", 0, &bTexRotate90));
}

void EditorTentacle::netPostReplicate2() {
    A99Object::netPostReplicate2();
    if (!pRefQuad) pRefQuad = findGameResource<Quad>(u"qorbelmaw:0");
    // A speed or acceleration of 0 or less would never bring the tentacle out (it would hold
    // the rail wave for ever); a scale of 0 or less lays circles for ever.
    keepPositive(movementSpeed, kDefaultSpeed, u"movementSpeed", editorObjectUID);
    keepPositive(movementAcceleration, kDefaultSpeed, u"movementAcceleration", editorObjectUID);
    keepPositive(overallScaling, 1.0f, u"overallScaling", editorObjectUID);
    if (!(recoverSpeedFraction > 0.0f) || !std::isfinite(recoverSpeedFraction)) recoverSpeedFraction = 0.125f;
    if (!std::isfinite(minimumExtension) || minimumExtension < 0.0f) minimumExtension = 0.0f;
    if (!std::isfinite(painRetraction)) painRetraction = 50.0f;
    if (!std::isfinite(painPause) || painPause < 0.0) painPause = 1.0;
    if (pBezier && pBezier->totalLength < minimumExtension) minimumExtension = pBezier->totalLength;
}

float EditorTentacle::quadWidth() const {
    const float w = pRefQuad ? std::fabs(pRefQuad->width) : 0.0f;
    return w > 0.0f && std::isfinite(w) ? w : kStandInWidth;
}

float EditorTentacle::bodyLength() const {
    const float length = pBezier ? pBezier->totalLength : 0.0f;
    return length > 0.0f && std::isfinite(length) ? length : quadWidth();
}

int32_t EditorTentacle::columnsFor(float length, int32_t detail) {
    const float c = detail != 0 ? 24.0f : 32.0f;
    const float n = std::isfinite(length) ? length / c : 0.0f;
    return std::clamp(n < static_cast<float>(kMaxColumns) ? static_cast<int32_t>(n) : kMaxColumns, 2, kMaxColumns);
}

void EditorTentacle::setupTentacleSkin(MeshSkin* skin, Quad* refQuad, float length, float scale, bool flipH, bool flipV,
                                       bool rotate90, int32_t detail, std::vector<float>* factors) {
    if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
    const float c = detail != 0 ? 24.0f : 32.0f;
    const int32_t rows = detail != 0 ? 3 : 2;
    const int32_t columns = columnsFor(length, detail);
    std::vector<float> taper(static_cast<size_t>(columns));
    const float b = static_cast<float>(columns - 1);
    const float a = b - 256.0f / c;
    for (int32_t i = 0; i < columns; ++i) {
        const float t = std::clamp((static_cast<float>(i) - a) / (b - a), 0.0f, 1.0f);
        taper[size_t(i)] = (1.0f - t * t) * scale;
    }
    if (factors) *factors = taper;
    if (!skin) return;
    skin->init(columns, rows);
    // A picture without size (not loaded here) gives the body the stand-in's size, so that its
    // circles still lie along it.
    if (refQuad && refQuad->width != 0.0f && refQuad->height != 0.0f) {
        skin->setQuad(refQuad, flipH, flipV, rotate90);
        const float w = rotate90 ? refQuad->height : std::fabs(refQuad->width);
        if (w > 0.0f) skin->setTexRect(-(length / w / scale), 0.0f, length / scale, -1.0f, rotate90);
    } else {
        skin->setSize(kStandInWidth, kStandInHeight);
    }
    for (int32_t i = 0; i < columns; ++i) {
        skin->outerFactors[size_t(i)] = taper[size_t(i)];
        skin->innerFactors[size_t(i)] = taper[size_t(i)];
    }
    skin->scaleRadii(0.75f, 1.0f, 0.5f);
}

QovBase* EditorTentacle::spawnInGameObject(int32_t* spawnSequence) {
    if (!level_hazards::hasPath(pBezier, editorObjectUID, u"EditorTentacle::spawnInGameObject", u"tentacle"))
        return nullptr;
    const int32_t uid = editorObjectUID;
    Tentacle* tentacle = spawnObject(new Tentacle(), [uid](Tentacle* t) { t->construct(uid); });
    if (tentacle) runtime_addSpawnedObject(*spawnSequence, tentacle);
    return tentacle;
}

QovBase* EditorTentacle::getSpawnedObjectList() { return level_hazards::spawnedObjectContainer(); }
