// A path of cubic Bezier segments through vertices with tangents, walked by distance: the
// navigation commands, path objects, swarms, beams and tentacles embed one. Each segment keeps
// eight direction samples (curve positions 0, 1/7, ... 1) and its length measured along them;
// a point at a distance is the cubic at the fraction of its segment's length (no arc-length
// correction), its heading blended from the samples.
#pragma once

#include <cstdint>
#include <vector>

#include "math/V3.h"

class Packet;

class BezierPath {
public:
    static constexpr int32_t kSamples = 8;
    // How points are placed: on the curve, on each segment's chord, or on the chord with the
    // curve's heading.
    enum Style : int32_t { STYLE_BEZIER = 0, STYLE_LINEAR = 1, STYLE_MIXED = 2 };

    struct Segment {
        V3 p0, t0, p1, t1; // end points and tangents: control points p0, p0 + t0, p1 - t1, p1
        float length = 0.0f;
        float startDistance = 0.0f;
        float headings[kSamples] = {};
    };

    // The first vertex is only stored; each further one adds the segment from the previous.
    void addVertex(float x, float y, float z, float tx, float ty, float tz);
    // Adds the first vertex again and makes the path loop.
    void closeLoop();
    void clear();

    // The vertices as added (a looping path without its closing repeat of the first), and a
    // path rebuilt from such a list (closed again when `looping`): for commands that move some
    // of their vertices before they run.
    struct Vertex {
        V3 position, tangent;
    };
    std::vector<Vertex> vertices() const;
    void setVertices(const std::vector<Vertex>& list, bool looping);

    // The point at `distance` (and its heading when asked). A looping path wraps the distance;
    // an open one continues straight along its end headings where allowed, else clamps. Fatal
    // on an empty path ("!segments.isEmpty()").
    void evaluate(V3* point, float distance, float* heading, bool extendBefore, bool extendAfter) const;
    // The point on the segment's chord at the same fraction, with the chord's heading.
    void evaluateLinear(V3* point, float distance, float* heading) const;
    // The chord's point with the curve's heading.
    void evaluateMixed(V3* point, float distance, float* heading) const;
    // By `style`; any other style is fatal ("Should not be here."). The curve itself, the
    // common style, is evaluated without a further call: navigators ask it every tick.
    void evaluateStyle(V3* point, float distance, float* heading) const {
        if (style == STYLE_BEZIER)
            evaluate(point, distance, heading, false, false);
        else
            evaluateChordStyle(point, distance, heading);
    }

    // Looping flag, length, segment count, then each segment's end points and tangents (x, y
    // as halves; z is not sent). A reader rebuilds the segments from them; a count beyond
    // kMaxWireSegments marks the packet bad.
    static constexpr int32_t kMaxWireSegments = 1024;
    void netSerializeState(Packet* packet);

    bool isEmpty() const { return segments.empty(); }
    float getLength() const { return length; }

    std::vector<Segment> segments;
    float length = 0.0f;
    int32_t style = STYLE_BEZIER;
    bool bLooping = false;

private:
    // The segment holding `distance` (already in range) and the fraction along it.
    const Segment& locate(float distance, float* fraction) const;
    // Distance wrapped or clamped; false when the point lies on a straight extension (written).
    bool place(float& distance, V3* point, float* heading, bool extendBefore, bool extendAfter) const;
    void appendSegment(const V3& p0, const V3& t0, const V3& p1, const V3& t1);
    // evaluateStyle for the styles that follow the chords (and the fatal end of any other).
    void evaluateChordStyle(V3* point, float distance, float* heading) const;

    bool hasVertex_ = false;
    V3 first_, firstTangent_, last_, lastTangent_;
};
