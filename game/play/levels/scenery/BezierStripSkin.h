// A textured ribbon laid along a level path: pairs of vertices (2i on the left of the path,
// 2i + 1 on the right) drawn as one triangle strip, cut from a reference quad's texture and as
// thick as that quad is high, optionally swelling in the middle, off the path's centre, and
// with the texture stretched once along the path or repeated at the quad's own width.
//
// Its settings come from level files: with no reference quad it lays nothing, and its pair
// count is kept within [2, 1024].
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "render/Quad.h"

class BezierStripSkin : public Quad {
public:
    // What the ribbon follows: a path's length and its point and heading at a distance, in the
    // path's own space.
    class Path {
    public:
        virtual ~Path() = default;
        virtual float stripLength() const = 0;
        virtual void stripPoint(V3* out, float distance, float* heading) const = 0;
    };

    static constexpr int32_t kMinSegments = 2;
    static constexpr int32_t kMaxSegments = 1024;

    explicit BezierStripSkin(const Path* owner);

    // The pair count within [2, 1024]; the vertex buffer follows.
    void setSegments(int32_t count);
    // Texture and rectangle of the reference quad and the texture coordinates of every pair,
    // then the layout. Null clears the reference and lays nothing.
    void setQuad(Quad* quad);
    // The positions of every pair along the path, and the ribbon's bounding size.
    void rebuild();
    // Inside the bounding rectangle and within half the thickness of a pair's midpoint.
    bool isPointInside(float x, float y, float z) override;

    // The thickness factor of pair i of n: ((1 - bulge) + bulge x sin(pi s)) x scale, s = i / (n - 1).
    static float thicknessAt(int32_t i, int32_t n, float bulge, float scale);

    const Path* owner;
    Quad* refQuad = nullptr;
    int32_t segments = 8;
    bool bMap1to1 = false;
    float thicknessScale = 1.0f;
    float bulge = 0.0f;
    float offcenter = 0.5f;
};
