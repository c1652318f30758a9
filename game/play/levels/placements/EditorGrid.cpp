// Editor grids.
#include "levels/placements/EditorGrid.h"

#include <algorithm>

#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "formations/Grid.h"
#include "fx/GameResources.h"
#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyDeclarations.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
#include "render/MeshSkin.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorGrid, EditorEnemy, class_ids::EditorGrid)

// A grid takes no more knots than the editor grid gives it.
static_assert(EditorGrid::kMaxKnots == Grid::kMaxKnots);

namespace {

void declareInt(PropertyContainer* container, const char16_t* name, int32_t* member) {
    container->addChild(new PropertyInt(name, 0, member));
}

void declareBool(PropertyContainer* container, const char16_t* name, bool* member) {
    container->addChild(new PropertyBool(name, 0, member));
}

void declareFloat(PropertyContainer* container, const char16_t* name, float* member) {
    container->addChild(new PropertyFloat(name, 0, member));
}

} // namespace

EditorGrid::EditorGrid() : preview_(std::make_unique<MeshSkin>()) {
    // A new placement starts as a 4 x 4 lattice (the grid in play takes its size from it).
    knotsX = 4;
    knotsY = 4;
    editorSkin = findGameResource<Skin>(u"editor_icons:9");
}

EditorGrid::~EditorGrid() = default;

void EditorGrid::addPropertiesTo(PropertyContainer* container) {
    EditorEnemy::addPropertiesTo(container);
    declareInt(container, u"spawnSequenceDivider", &spawnSequenceDivider);
    declareInt(container, u"knotsX", &knotsX);
    declareInt(container, u"knotsY", &knotsY);
    declareFloat(container, u"gridWidth", &gridWidth);
    declareFloat(container, u"gridHeight", &gridHeight);
    declareBool(container, u"bColumnMajorHeadings", &bColumnMajorHeadings);
    declareBool(container, u"bInvertHeadings", &bInvertHeadings);
    declareBool(container, u"bRadialGrid", &bRadialGrid);
    declareFloat(container, u"radialGridRadiusInner", &radialGridRadiusInner);
    declareFloat(container, u"radialGridRadiusOuter", &radialGridRadiusOuter);
    declareBool(container, u"postEffectWaveLocal_bEnable", &postEffectWaveLocal_bEnable);
    declarePropertyDouble(container, u"postEffectWaveLocal_timeFactor", &postEffectWaveLocal_timeFactor);
    declarePropertyFloat(container, u"postEffectWaveLocal_phase", &postEffectWaveLocal_phase);
    declarePropertyFloat(container, u"postEffectWaveLocal_amplitude", &postEffectWaveLocal_amplitude);
    declarePropertyFloat(container, u"postEffectWaveLocal_cycles1", &postEffectWaveLocal_cycles1);
    declarePropertyFloat(container, u"postEffectWaveLocal_cycles2", &postEffectWaveLocal_cycles2);
    const char16_t* const corners[4] = {u"postEffectWaveLocal_intensityTL", u"postEffectWaveLocal_intensityTR",
                                        u"postEffectWaveLocal_intensityBL", u"postEffectWaveLocal_intensityBR"};
    for (int i = 0; i < 4; ++i)
        declarePropertyXY(container, corners[i], &postEffectWaveLocal_intensity[2 * i],
                          &postEffectWaveLocal_intensity[2 * i + 1]);
    declareBool(container, u"postEffectRippleLocal_bEnable", &postEffectRippleLocal_bEnable);
    declarePropertyDouble(container, u"postEffectRippleLocal_timeFactor", &postEffectRippleLocal_timeFactor);
    declarePropertyXY(container, u"postEffectRippleLocal_center", &postEffectRippleLocal_center);
    declarePropertyFloat(container, u"postEffectRippleLocal_phase", &postEffectRippleLocal_phase);
    declarePropertyFloat(container, u"postEffectRippleLocal_amplitude", &postEffectRippleLocal_amplitude);
    declarePropertyFloat(container, u"postEffectRippleLocal_waveLength", &postEffectRippleLocal_waveLength);
    declarePropertyFloat(container, u"postEffectRippleLocal_decayDistance", &postEffectRippleLocal_decayDistance);
    declareBool(container, u"postEffectRippleLocal_bPositiveOnly", &postEffectRippleLocal_bPositiveOnly);
    declareBool(container, u"thicknessOffCenter_bEnable", &thicknessOffCenter_bEnable);
    declarePropertyFloat(container, u"thicknessOffCenter_factor", &thicknessOffCenter_factor);
    declareBool(container, u"thicknessBulge_bEnable", &thicknessBulge_bEnable);
    declarePropertyFloat(container, u"thicknessBulge_leftValue", &thicknessBulge_leftValue);
    declarePropertyFloat(container, u"thicknessBulge_rightValue", &thicknessBulge_rightValue);
    declarePropertyFloat(container, u"thicknessBulge_sineAmplitude", &thicknessBulge_sineAmplitude);
    declarePropertyFloat(container, u"deformBezierAlignment", &deformBezierAlignment);
}

void EditorGrid::netPostReplicate() {
    EditorEnemy::netPostReplicate();
    rebuildPreview();
}

void EditorGrid::rebuildPreview() {
    // A level file may carry any count: the lattice is sized from it, so it is bounded first.
    knotsX = std::clamp(knotsX, kMinKnots, kMaxKnots);
    knotsY = std::clamp(knotsY, kMinKnots, kMaxKnots);
    MeshSkin& m = *preview_;
    m.init(knotsX, knotsY);
    m.setSize(gridWidth, gridHeight);
    if (thicknessBulge_bEnable)
        m.scaleRadii(thicknessBulge_leftValue, thicknessBulge_rightValue, thicknessBulge_sineAmplitude);
    if (thicknessOffCenter_bEnable) m.shiftRadii(thicknessOffCenter_factor);
    if (bRadialGrid)
        m.layoutRing(radialGridRadiusInner, radialGridRadiusOuter);
    else
        m.relayColumns(gridWidth, gridHeight);
    if (postEffectWaveLocal_bEnable) {
        const float* c = postEffectWaveLocal_intensity;
        m.addWave(previewWavePhase, postEffectWaveLocal_amplitude, postEffectWaveLocal_cycles1,
                  postEffectWaveLocal_cycles2, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
    }
    if (postEffectRippleLocal_bEnable)
        m.addRipple(postEffectRippleLocal_center.x, postEffectRippleLocal_center.y, 0.0f, previewRipplePhase,
                    postEffectRippleLocal_amplitude, postEffectRippleLocal_waveLength,
                    postEffectRippleLocal_decayDistance, postEffectRippleLocal_bPositiveOnly);
    m.updateStrips();
}

V3 EditorGrid::getKnotWorldPosition(int32_t x, int32_t y) {
    MeshSkin& m = *preview_;
    if (m.knotsX < 1 || m.knotsY < 1) return position;
    const Vertex& v = m.at(std::clamp(y, 0, m.knotsY - 1), std::clamp(x, 0, m.knotsX - 1));
    V3 out;
    local2world(&out, v.x - m.origin.x, v.y - m.origin.y, v.z - m.origin.z);
    return out;
}

int32_t EditorGrid::entryFor(int32_t spawnSequence) const {
    return spawnSequence / std::max(spawnSequenceDivider, 1);
}

Enemy* EditorGrid::spawnInGameEnemyPartial(int32_t* spawnSequence) {
    Grid* grid = spawnObject(new Grid(), [](Grid* g) { g->rpcCreateNavigator(); });
    if (!grid) return nullptr;
    grid->setupFromEditor(editorObjectUID);
    runtime_addSpawnedObject(entryFor(*spawnSequence), grid);
    return grid;
}

QovBase* EditorGrid::getSpawnedObjectList() {
    GameController* gc = GameController::current();
    return gc ? gc->waveLayerA : nullptr;
}

void EditorGrid::sendSettingsTo(Grid* grid) {
    grid->setSize(knotsX, knotsY, gridWidth, gridHeight);
    grid->setOptions(bColumnMajorHeadings, bInvertHeadings);
    if (bRadialGrid) grid->setRadial(radialGridRadiusInner, radialGridRadiusOuter);
    if (postEffectWaveLocal_bEnable) {
        const float* c = postEffectWaveLocal_intensity;
        grid->setWaveEffect(postEffectWaveLocal_phase, postEffectWaveLocal_amplitude, postEffectWaveLocal_cycles1,
                            postEffectWaveLocal_cycles2, postEffectWaveLocal_timeFactor, c[0], c[1], c[2], c[3], c[4],
                            c[5], c[6], c[7]);
    }
    if (postEffectRippleLocal_bEnable)
        grid->setRippleEffect(postEffectRippleLocal_center.x, postEffectRippleLocal_center.y, 0.0f,
                              postEffectRippleLocal_phase, postEffectRippleLocal_amplitude,
                              postEffectRippleLocal_waveLength, postEffectRippleLocal_decayDistance,
                              postEffectRippleLocal_bPositiveOnly, postEffectRippleLocal_timeFactor);
    if (thicknessOffCenter_bEnable) grid->setThicknessOffCenter(thicknessOffCenter_factor);
    if (thicknessBulge_bEnable)
        grid->setThicknessBulge(thicknessBulge_leftValue, thicknessBulge_rightValue, thicknessBulge_sineAmplitude);
    grid->setDeformBezierAlignment(deformBezierAlignment);
    grid->rebuild();
}
