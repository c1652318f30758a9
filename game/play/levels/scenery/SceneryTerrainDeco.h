// A sprite strip that dresses an edge of a level's terrain (grass, seaweed, rock trims, or the
// rock body between the two edges): a grid of columns that follow the terrain's edge segment by
// segment from the segment under its anchor, each rising along the edge's normal (or straight
// up) by the sprite's height, tapered and textured by its flags. The strip is laid out in the
// terrain's space (the terrain's transform is its parent transform) by its TerrainDecoSkin.
// SceneryTerrainDecoWave sways like seaweed on the clients.
//
// Column and row counts come from level files: each is taken into [2, its cap] with a console
// line when the strip is built.
#pragma once

#include <cstdint>

#include "levels/scenery/Scenery.h"
#include "math/V3.h"
#include "property/PropertyRange.h"

class EditorTerrain;
class Quad;
class TerrainDecoSkin;

class SceneryTerrainDeco : public Scenery {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // skinFlags bits.
    enum : int32_t {
        FLAG_NEGATE = 1,
        FLAG_EDGE1 = 2,
        FLAG_UPRIGHT = 4,
        FLAG_TAPER_IN = 8,
        FLAG_TAPER_OUT = 16,
        FLAG_EASE_IN = 32,
        FLAG_EASE_OUT = 64,
        FLAG_THICKNESS = 128,
        FLAG_TIP_V_FOLLOWS = 256,
        FLAG_U_FROM_SEGMENT = 512,
        FLAG_BEND = 1024,
        FLAG_FLIP_V = 2048,
        FLAG_SWAP_UV = 4096,
    };
    static constexpr int32_t kMaxColumns = 1024;
    static constexpr int32_t kMaxRows = 64;

    SceneryTerrainDeco();
    ~SceneryTerrainDeco() override;

    // EditorObject's, then "pTerrain", "pSkinRefQuad", "skinNudge", "skinNudgeAbs",
    // "skinTexScale" (each "x", "y"), "zSlantLeaf", "zSlantRoot", "skinFlags",
    // "skinStartingSegmentX", "skinSegmentsX", "skinSegmentsY", "anchorPosition" ("x", "y"),
    // and its own "construct" action (terrain, sprite, columns, flags).
    void addPropertiesTo(PropertyContainer* container) override;
    // A new strip skin bound to this decoration.
    void netPostReplicate() override;
    // Lays the strip out (onEdited).
    void netPostReplicate2() override;
    // Re-snaps the strip to the segment under the anchor, rebuilds it and places it on the
    // terrain's edge. Without a terrain or a sprite nothing is laid.
    void onEdited() override;

    // Sets the decoration up on a terrain: `columns` > 0 columns of two rows. Without a sprite
    // or a column (an action run before its arguments were filled in) it says so and changes
    // nothing.
    void local_construct(EditorTerrain* terrain, RpcResource<Quad> sprite, int32_t columns, int32_t flags);

    TerrainDecoSkin* strip() const;

    EditorTerrain* pTerrain = nullptr;
    int32_t skinFlags = 0;
    int32_t skinStartingSegmentX = 0;
    int32_t skinSegmentsX = 0;
    int32_t skinSegmentsY = 0;
    Quad* pSkinRefQuad = nullptr;
    V3 skinNudge;
    V3 skinNudgeAbs;
    // The texture's repeat divides by it: it has a size, and a texture stretched or squeezed a
    // hundred times is more than any strip needs (a flip is a flag of its own).
    static constexpr PropertyRange kTexScaleRange{0.01, 100.0};
    V3 skinTexScale{1.0f, 1.0f, 1.0f};
    float zSlantLeaf = 0.0f;
    float zSlantRoot = 0.0f;
    V3 anchorPosition;

protected:
    // Column and row counts within [2, cap], with a console line when one was out.
    void clampCounts();
};

// Seaweed: the strip sways on the clients, one wave per 768 units of terrain, the roots fixed.
class SceneryTerrainDecoWave : public SceneryTerrainDeco {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    void tick(double time, double dt) override;
    void netPostReplicate2() override;
    void onEdited() override;
};

QOV_DECLARE_RPC(SceneryTerrainDecoRpcConstruct, &SceneryTerrainDeco::local_construct, RPC::BOTH_SIDES);
