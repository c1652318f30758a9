// A level's path: a chain of cubic Bezier segments through vertices with tangents, walked by
// arc length in the path's own space. Level objects point at a path and either evaluate it or
// copy its vertices into an in-game path when they are spawned (the Bezier navigation steps).
// The vertices and the segments are the children of the path's two containers, in path order.
//
// A path from a file may have no segment, or segments whose vertices are missing: a segment
// without both vertices is left out, and a path without segments evaluates as its first vertex
// (the origin when it has none) with heading 0; a looping path of length 0 does not wrap.
#pragma once

#include <cstdint>
#include <vector>

#include "levels/A99Object.h"
#include "math/V3.h"

class BezierPath;
class EditorBezierPath;

class EditorBezierVertex : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // QovBase's, then "vertex" ("x", "y") and "tangent" ("x", "y"): z is not stored.
    void addPropertiesTo(PropertyContainer* container) override;

    V3 position;
    V3 tangent; // the curve leaves towards position + tangent and arrives from position - tangent
};

class EditorBezierSegment : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kLengthSamples = 32;

    // QovBase's, then "v1", "v2" (references to vertices) and "pPath".
    void addPropertiesTo(PropertyContainer* container) override;
    // Measures the length.
    void netPostReplicate() override;

    bool hasVertices() const { return v1 && v2; }
    // The point at u (clamped to [0, 1]): the cubic through v1 and v2 and their handles.
    V3 evaluate(float u) const;
    // The chord's point at u (clamped).
    V3 evaluateLinear(float u) const;
    // The direction at u towards a point 1/128 further on (v2's tangent at the end), radians.
    float getHeading(float u) const;
    // The length along kLengthSamples points of the curve, whatever the path's style.
    void calcLength();

    EditorBezierVertex* v1 = nullptr;
    EditorBezierVertex* v2 = nullptr;
    EditorBezierPath* pPath = nullptr;
    float length = 0.0f;
};

class EditorBezierPath : public A99Object {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    QovBase* homeListIn(EditorLevel* level) override;
    // Measures the path again.
    void onEdited() override;
    enum : int32_t { STYLE_BEZIER = 0, STYLE_LINEAR = 1, STYLE_MIXED = 2, STYLE_COUNT = 3 };

    EditorBezierPath();
    // EditorObject's, then "bLooping", "totalLength" (both shown read-only), "style" and the
    // two containers "vertices" and "segments".
    void addPropertiesTo(PropertyContainer* container) override;
    // The segments' lengths and the total.
    void netPostReplicate() override;
    // The bounding radius from the vertices (when the path has no skin).
    void netPostReplicate2() override;

    // The point at distance d (and its heading, when asked). Looping paths wrap d; open paths
    // extend the first or last segment's direction before the start or past the end when
    // asked, else stop at the ends.
    V3 evaluate(float d, float* heading, bool extrapolateStart, bool extrapolateEnd) const;
    // The chords between the vertices, run through at the pace of the curved lengths; no heading.
    V3 evaluateLinear(float d) const;
    V3 evaluateMixed(float d) const { return evaluateLinear(d); }
    // By the path's style (Bezier without extrapolation, or chords).
    V3 evaluateStyle(float d) const;
    // The segment at d and the curve position in it (the last with u = 1 past the end); null
    // without segments.
    const EditorBezierSegment* findSegment(float d, float* curvePosition) const;

    // Editing: a vertex at a local point (the handles of a new segment a third of its chord),
    // closing the loop (open paths of two vertices or more), removing the last vertex (paths of
    // three or more, with its segments). Each recomputes the lengths.
    void addVertex(float x, float y, float z);
    void closeLoop();
    void removeLastVertex();
    // Vertex i (0 = first) gets a new local position and tangent; the lengths follow.
    void setVertex(int32_t i, V3 position, V3 tangent);

    // Appends the vertices to `out`: as they are (local), or carried into the world by the
    // path's transform and from the level's view into the game's. A looping path closes out's
    // loop. The style is not copied. `index` is for kinds that pick one of several paths.
    virtual void fillBezierPath(int32_t* index, BezierPath* out, bool local);

    int32_t vertexCount() const;
    EditorBezierVertex* vertexAt(int32_t i) const;
    int32_t segmentCount() const { return static_cast<int32_t>(segments_.size()); }

    float totalLength = 0.0f;
    bool bLooping = false;
    int32_t style = STYLE_BEZIER;
    QovBase vertices; // children: the EditorBezierVertex objects
    QovBase segments; // children: the EditorBezierSegment objects

protected:
    // A vertex of this path's space appended to `out`: as it is, or carried into the world by
    // the path's transform and from the level's view into the game's.
    void appendVertexTo(BezierPath* out, V3 position, V3 tangent, bool local);

private:
    // The segments with both vertices, in order, and the total length.
    void measure();
    // d wrapped on a looping path of some length, else clamped to [0, totalLength].
    float placeOnPath(float d) const;
    void appendSegment(EditorBezierVertex* from, EditorBezierVertex* to);

    std::vector<EditorBezierSegment*> segments_;
};
