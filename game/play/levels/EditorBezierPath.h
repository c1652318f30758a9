// The level's path object: a chain of cubic Bezier segments through its vertices (each with a
// position and a tangent, local to the path), kept in the level's path list. It spawns nothing
// itself: tentacles, strikes and cave plants point at it, evaluate it by distance or copy its
// vertices into an in-game path. This is the least of the path that those objects need (no
// editing keys, no segment objects): distances follow the engine's path.
#pragma once

#include <cstdint>

#include "levels/A99Object.h"
#include "world/BezierPath.h"

// One vertex of a path: a plain object, a child of the path's vertex container. Only x and y
// are stored.
class EditorBezierVertex : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // QovBase's, then "vertex" (x, y) and "tangent" (x, y).
    void addPropertiesTo(PropertyContainer* container) override;

    V3 position;
    V3 tangent;
};

class EditorBezierPath : public A99Object {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // Paths a level file may carry: beyond this the rest of the vertices are ignored.
    static constexpr int32_t kMaxVertices = 256;

    EditorBezierPath();
    ~EditorBezierPath() override;

    // EditorObject's, then "bLooping", "totalLength" (shown only), "style" (3 values),
    // "vertices" and "segments" (sub-objects).
    void addPropertiesTo(PropertyContainer* container) override;
    // Rebuilds the curve and its total length from the vertices.
    void netPostReplicate2() override;

    // Appends a vertex (local to the path) and rebuilds.
    void addVertex(float x, float y, float tx, float ty);
    int32_t vertexCount() const;

    // The point (local to the path) at a distance and its heading; the origin on a path
    // without segments.
    void evaluate(V3* out, float distance, float* heading, bool extendBefore, bool extendAfter) const;
    // Fills `out` with the vertices: local to the path, or carried through the path's
    // transform into the game's view (the level camera taken off). `index` is not used here.
    void fillBezierPath(int32_t* index, BezierPath* out, bool local) const;
    // The curve in the path's own space, for skins laid along it.
    const BezierPath& curve() const { return curve_; }

    float totalLength = 0.0f;
    bool bLooping = false;
    int32_t style = 0;
    QovBase vertices;
    QovBase segments;

private:
    void rebuild();
    V3 toWorld(const V3& p) const;

    BezierPath curve_;
};
