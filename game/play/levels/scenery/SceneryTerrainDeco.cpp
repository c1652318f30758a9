// Terrain decorations: their description, their placement on the terrain and the seaweed sway.
#include "levels/scenery/SceneryTerrainDeco.h"

#include <algorithm>
#include <cmath>

#include "base/Fatal.h"
#include "base/Format.h"
#include "controller/GameHooks.h"
#include "fx/EffectDetail.h"
#include "levels/EditorTerrain.h"
#include "levels/scenery/TerrainDecoSkin.h"
#include "math/Angles.h"
#include "object/RunningRole.h"
#include "property/PropertyBitflag.h"
#include "property/PropertyContainer.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
#include "property/PropertyPointer.h"
#include "property/PropertyRPC.h"
#include "property/PropertyReferenceBase.h"
#include "render/Quad.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(SceneryTerrainDeco, Scenery, class_ids::SceneryTerrainDeco)
QOV_RUNTIME_CLASS_ID(SceneryTerrainDecoWave, SceneryTerrainDeco, class_ids::SceneryTerrainDecoWave)
QOV_RPC_CLASS(SceneryTerrainDecoRpcConstruct, class_ids::SceneryTerrainDecoRpcConstruct)

namespace {

// The decoration's two-component values: "x" and "y" of a vector member.
PropertyContainer* decoPair(const WString& name, V3& v, PropertyRange range = kLevelNumberRange) {
    auto* pair = new PropertyContainer(name, 0);
    pair->addChild(new PropertyFloat(u"x", 0, &v.x, range));
    pair->addChild(new PropertyFloat(u"y", 0, &v.y, range));
    return pair;
}

// One wave per this many units of terrain.
constexpr float kSwayWavelength = 768.0f;

} // namespace

SceneryTerrainDeco::SceneryTerrainDeco() {
    bOwnsSkin = true;
    bHasInvXform = true;
}

SceneryTerrainDeco::~SceneryTerrainDeco() { pTerrain = nullptr; }

void SceneryTerrainDeco::addPropertiesTo(PropertyContainer* container) {
    Scenery::addPropertiesTo(container);
    container->addChild(new PropertyReferenceBase(u"pTerrain", Property::UNRESOLVED_SLOT, &pTerrain,
                                                  &EditorTerrain::classRecord));
    container->addChild(new PropertyPointer(u"pSkinRefQuad", Property::RESOURCE, &pSkinRefQuad, &Quad::classRecord));
    container->addChild(decoPair(u"skinNudge", skinNudge));
    container->addChild(decoPair(u"skinNudgeAbs", skinNudgeAbs));
    container->addChild(decoPair(u"skinTexScale", skinTexScale, kTexScaleRange));
    container->addChild(new PropertyFloat(u"zSlantLeaf", 0, &zSlantLeaf));
    container->addChild(new PropertyFloat(u"zSlantRoot", 0, &zSlantRoot));
    container->addChild(new PropertyBitflag(u"skinFlags", 0, &skinFlags, nullptr));
    container->addChild(new PropertyInt(u"skinStartingSegmentX", 0, &skinStartingSegmentX));
    container->addChild(new PropertyInt(u"skinSegmentsX", 0, &skinSegmentsX));
    container->addChild(new PropertyInt(u"skinSegmentsY", 0, &skinSegmentsY));
    container->addChild(decoPair(u"anchorPosition", anchorPosition));
    container->addChild(new PropertyRPC<SceneryTerrainDecoRpcConstruct>(u"construct", Property::CONSTRUCTOR, this));
}

TerrainDecoSkin* SceneryTerrainDeco::strip() const { return static_cast<TerrainDecoSkin*>(pSkin); }

void SceneryTerrainDeco::clampCounts() {
    // The layout divides by columns - 1 and rows - 1, and both size the vertex buffer.
    const int32_t x = std::clamp(skinSegmentsX, 2, kMaxColumns), y = std::clamp(skinSegmentsY, 2, kMaxRows);
    if (x == skinSegmentsX && y == skinSegmentsY) return;
    gameConsoleLine(u"SceneryTerrainDeco::netPostReplicate",
                    formatString(u"Decoration %d: %d x %d knots taken as %d x %d.", editorObjectUID, skinSegmentsX,
                                 skinSegmentsY, x, y));
    skinSegmentsX = x;
    skinSegmentsY = y;
}

void SceneryTerrainDeco::netPostReplicate() {
    Scenery::netPostReplicate();
    clampCounts();
    Skin* old = pSkin;
    pSkin = nullptr;
    delete old;
    setSkin(new TerrainDecoSkin(this));
}

void SceneryTerrainDeco::netPostReplicate2() {
    Scenery::netPostReplicate2();
    onEdited();
}

void SceneryTerrainDeco::onEdited() {
    if (bDeleted || !pTerrain || !pSkinRefQuad || !pSkin) return;
    V3 local;
    pTerrain->world2local(&local, anchorPosition.x, anchorPosition.y, anchorPosition.z);
    skinStartingSegmentX = pTerrain->segmentIndexAt(local.x);
    strip()->rebuild();
    setPostXform(&pTerrain->xform);
    const V3 at = pTerrain->getVertex((skinFlags & FLAG_EDGE1) ? 1 : 0, skinStartingSegmentX);
    position = at;
    updateVisuals();
}

void SceneryTerrainDeco::local_construct(EditorTerrain* terrain, RpcResource<Quad> sprite, int32_t columns,
                                         int32_t flags) {
    // The editor runs this with what the user typed into the action's rows: a strip needs a
    // sprite and at least one column, and a decoration without them stays as it was.
    if (!sprite || columns <= 0) {
        gameConsoleLine(u"SceneryTerrainDeco::local_construct",
                        formatString(u"Decoration %d: pSkinRefQuad!=NULL and skinSegmentsX>0 are needed; nothing set up.",
                                     editorObjectUID));
        return;
    }
    pTerrain = terrain;
    pSkinRefQuad = sprite;
    skinSegmentsX = columns;
    skinSegmentsY = 2;
    skinFlags = flags;
    clampCounts();
}

void SceneryTerrainDecoWave::netPostReplicate2() {
    SceneryTerrainDeco::netPostReplicate2();
    if (strip() && strip()->knotsX >= 2) strip()->freezeGrid();
}

void SceneryTerrainDecoWave::onEdited() {
    SceneryTerrainDeco::onEdited();
    if (strip() && strip()->knotsX >= 2) strip()->freezeGrid();
}

void SceneryTerrainDecoWave::tick(double time, double dt) {
    SceneryTerrainDeco::tick(time, dt);
    // A look of the clients only.
    if (RunningRole::running() && RunningRole::runningIsServerSide()) return;
    TerrainDecoSkin* skin = strip();
    if (effectDetailLevel() < 1 || !bVisible || !skin || !skin->frozenGrid || !pTerrain) return;
    const float segmentWidth = float(pTerrain->segmentWidth);
    const float L = float(skinSegmentsX - 1) * segmentWidth;
    skin->unfreezeGrid();
    skin->addWave(float(time) + kAngleTwoPi * segmentWidth * float(skinStartingSegmentX) / kSwayWavelength, 10.0f,
                  kAngleTwoPi * L / kSwayWavelength, kAnglePi, 1.0f, 0.1f, 1.0f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f);
    skin->updateStrips();
}
