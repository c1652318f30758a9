// The solid ground of a rail level: a band between two edges (0 the top, 1 the bottom) that
// run across the level, sampled at evenly spaced vertices and centred on the terrain's origin.
// It draws nothing in play (the decorations laid along its edges are the visible ground);
// play reads its geometry: the ship crashes into it, bouncing pickups reflect off it, ice rocks
// and decorations sit on its vertices. Terrains live in the level's terrain list.
//
// The per-vertex arrays come from level files: a terrain with fewer than two vertices or no
// positive width is never solid (every lookup answers "not on the terrain", index 0).
#pragma once

#include <cstdint>

#include "levels/A99Object.h"
#include "math/V3.h"

class EditorLevel;

class EditorTerrain : public A99Object {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    QovBase* homeListIn(EditorLevel* level) override;

    EditorTerrain();
    ~EditorTerrain() override;
    EditorTerrain(const EditorTerrain&) = delete;
    EditorTerrain& operator=(const EditorTerrain&) = delete;

    // EditorObject's, then "segments" and "segmentWidth" (read-only in the editor), the six
    // arrays (their count is "segments", read first), "totalWidth", "totalHeight",
    // "bUseForCollisions", the "construct" action and the "resizeTerrain" action (its count and
    // width).
    void addPropertiesTo(PropertyContainer* container) override;

    // Vertex i of an edge in the terrain's space; i is clamped to the vertices, and below 0 the
    // spacing goes on to the left at vertex 0's height.
    V3 getVertex(int32_t edge, int32_t i) const;
    V3 getNormal(int32_t edge, int32_t i) const;
    // The vertex left of local x, within [0, segments - 1] (0 for a terrain that is no band).
    int32_t segmentIndexAt(float x) const;
    // A level point strictly between the edges.
    bool isPointInside(float x, float y, float z) override;
    // A level point between or on the edges, moving into the nearer edge: the velocity is
    // mirrored off that edge's normal (true). Otherwise false and the velocity is left alone.
    bool collidePoint(float x, float y, float z, V3* velocity);
    // A level point strictly between the edges: the top edge's normal (in the game's frame) of
    // the segment under it (true). Otherwise false and the normal is left alone.
    bool topNormalAt(float x, float y, float z, V3* normal);

    // Editing: -9999 keeps a height; a bottom above the top is put at the top.
    void setVertexHeights(int32_t i, float top, float bottom);
    // count vertices `width` apart; the first of the old ones are kept, new ones are flat
    // (top 256, bottom 0). Also the "resizeTerrain" action, whose two numbers the user types:
    // fewer than two vertices, more than kMaxVertices or a width below 1 change nothing (a
    // console line says why).
    void resizeTerrain(int32_t count, int32_t width);
    static constexpr int32_t kMaxVertices = 65536;
    // The default terrain: 256 vertices 32 apart, a valley from 700 at both ends to 100.
    void local_construct();

    // --- Painting in the level editor ---
    // The vertices painted or marked since the terrain was picked, per edge (0 top, 1 bottom):
    // from markFirst to markLast; an empty range is (999999, -1).
    int32_t markFirst[2] = {999999, 999999};
    int32_t markLast[2] = {-1, -1};
    void clearMarks();
    bool isMarked(int32_t edge, int32_t i) const { return markFirst[edge] <= i && i <= markLast[edge]; }
    // A stroke of the pointer from `from` to `to` (points in the terrain's space): the vertices
    // under it join the marked ranges of the edges painted (`tops`, `bottoms`) or only marked
    // (`mark`: both edges). The painted edges take the heights along the stroke: each vertex
    // from lo to hi the height of the stroke's end points remapped from [lo, hi], one vertex
    // the height of the point under it.
    void paintStroke(V3 from, V3 to, bool tops, bool bottoms, bool mark);
    // Each vertex within its edge's marked range (every vertex with `whole`) but the two ends
    // becomes the mean of its neighbours, left to right in place, so that a vertex already sees
    // the new height of the one before it; then every range grows by one vertex on each side,
    // so that pressing again smooths a wider stretch.
    void smoothMarked(bool whole);

    bool bUseForCollisions = true;
    int32_t segments = 0;
    float* heights[2] = {};
    V3* normals[2] = {};
    float* headings[2] = {};
    int32_t segmentWidth = 0;
    float totalWidth = 0.0f;
    float totalHeight = 0.0f;

private:
    struct Lookup {
        int32_t k = 0;
        float top = 0.0f;
        float bottom = 0.0f;
    };
    // Whether the terrain is a band that lookups can use at all.
    bool usable() const;
    // The segment under local x and the edges' heights there; false beyond the ends.
    bool lookup(float lx, Lookup& out) const;
    void updateVertexNormal(int32_t i);
    void freeArrays();
};

QOV_DECLARE_RPC(EditorTerrainRpcConstruct, &EditorTerrain::local_construct, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(EditorTerrainRpcResizeTerrain, &EditorTerrain::resizeTerrain, RPC::BOTH_SIDES);
