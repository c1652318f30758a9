// How the level editor shapes a Bezier path (the path objects of a level embed one): keys add
// a vertex at the pointer, close the loop, remove the last vertex or straighten the path onto
// y = 0; M drags the vertex nearest to the pointer, N the nearest tangent handle; and the
// read-out under the pointer gives the position along the path as a fraction and a distance.
// Points are in the path's own coordinates.
#pragma once

#include <cstdint>
#include <vector>

#include "math/V3.h"
#include "world/BezierPath.h"

class EditorBezierPath;

class BezierPathEditing {
public:
    // A (key 30): a vertex at the point with no tangent.
    static void addVertex(BezierPath& path, V3 at);
    // C (46).
    static void closeLoop(BezierPath& path);
    // D (32): the last vertex goes, as long as two remain.
    static void removeLastVertex(BezierPath& path);
    // L (38): every vertex onto y = 0; from the second on, its tangent and the previous one's
    // become a quarter of the chord between them.
    static void straighten(BezierPath& path);
    // The vertex nearest to the point (the first of equals), or -1 without vertices.
    static int32_t findNearestVertex(const BezierPath& path, V3 at);
    // The vertex whose handle end (position + tangent) is nearest, or -1.
    static int32_t findNearestTangentHandle(const BezierPath& path, V3 at);
    // M held: the nearest vertex moves to the point. N held: the nearest handle's vertex
    // takes tangent = point - position. False without vertices.
    static bool moveNearestVertex(BezierPath& path, V3 at);
    static bool dragNearestTangent(BezierPath& path, V3 at);

    // The read-out: the path sampled at 32 points per segment, and on that polyline the point
    // nearest to `at`: its fraction a of the path and its distance l = a x length.
    struct ReadOut {
        bool valid = false;
        V3 point;
        float fraction = 0.0f;
        float distance = 0.0f;
    };
    static std::vector<V3> samples(const BezierPath& path);
    static ReadOut readOut(const BezierPath& path, V3 at);
    // The read-out over any sampled polyline of a path of that length.
    static ReadOut readOut(const std::vector<V3>& points, float length, V3 at);

    // The same edits on a level's path object (points in its own space); its lengths follow.
    // A, C and D are the path's own addVertex, closeLoop and removeLastVertex.
    static void straighten(EditorBezierPath& path);
    static bool moveNearestVertex(EditorBezierPath& path, V3 at);
    static bool dragNearestTangent(EditorBezierPath& path, V3 at);
    static std::vector<V3> samples(const EditorBezierPath& path);

private:
    static std::vector<BezierPath::Vertex> verticesOf(const EditorBezierPath& path);
    static void store(EditorBezierPath& path, const std::vector<BezierPath::Vertex>& list);
};
