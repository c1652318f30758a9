// A skin whose shape is a grid of knotsX x knotsY vertices drawn as knotsY - 1 textured
// triangle strips. Its owner bends it every frame: a straight strip, an arc, a ring or along a
// curve, with per-column thickness and offset factors, waves and ripples, and a frozen copy
// to return to. Points map between the flat rectangle and the bent grid, so hit tests and
// attachment points follow the deformation.
#pragma once

#include <cstdint>
#include <vector>

#include "math/V3.h"
#include "render/Skin.h"
#include "render/Vertex.h"

class Quad;
class Texture;

class MeshSkin : public Skin {
public:
    MeshSkin();
    ~MeshSkin() override;

    // New counts reallocate every array (fatal below 2 x 2) and drop the frozen copy; the
    // same counts keep the grid. Either way the factors go back to 1, 1 and the offsets to 0.
    void init(int32_t knotsX, int32_t knotsY);
    // Texture and rectangle of a quad, optionally mirrored or turned by a quarter.
    void setQuad(Quad* quad, bool flipX, bool flipY, bool rotated);
    // A flat rectangle of w x h mapped to the whole texture.
    void setSize(float w, float h);
    // A window of the texture, leaving the quad's rectangle as it is.
    void setTexRect(float a, float b, float c, float d, bool rotated);

    // Copies the grid into the strips and uploads them once.
    void updateStrips();
    void draw(Renderable* renderable) override;

    bool isPointInside(float x, float y, float z) override;
    V3* warpPoint(V3* out, float x, float y, float z) override;
    V3* unwarpPoint(V3* out, float x, float y, float z) override;

    // The keypad anchor of the flat rectangle taken through warpPoint becomes the origin.
    void getWarpedAnchorPoint(int32_t anchor);
    // The origin on the spine at the fraction f of its length in columns.
    void setOriginOnSpine(float f);

    void setColumn(int32_t c, const V3& top, const V3& bottom);
    void setColumnVertices(int32_t c, const Vertex& a, const Vertex& b);

    void scaleRadii(float a, float b, float amount);
    void addRadiusBulge(float centre, float width, float amount, float inStart, float inEnd, float outStart,
                        float outEnd);
    void addAngleBulge(float centre, float width, float amount, float inStart, float inEnd, float outStart,
                       float outEnd);
    void shiftRadii(float p);

    // Negative sizes: the grid's own.
    void relayColumns(float width, float height);
    void layoutArc(float bend);
    void layoutRing(float innerRadius, float outerRadius);
    // Along a path with `length` and evaluate(out point, distance, out heading, extendBefore,
    // extendAfter): curve positions (offset + c / (knotsX - 1)) x (b - a) + a, held within
    // [lo, hi]; column 0 sits at the local origin.
    template <class Path> void layoutAlongPath(Path& path, float a, float b, float lo, float hi);
    template <class Path> void layoutAlongWholePath(Path& path);
    // Along the cubic curve from the origin (tangent a) to b (tangent c).
    void layoutAlongBezier(const V3& a, const V3& b, const V3& c);
    void updateBoundsFromSpine();

    void addWave(float phase, float amplitude, float kx, float ky, float topLeftX, float topLeftY, float topRightX,
                 float topRightY, float bottomLeftX, float bottomLeftY, float bottomRightX, float bottomRightY);
    void addRipple(float x, float y, float z, float phase, float amplitude, float wavelength, float radius,
                   bool lifted);

    void freezeGrid();
    // Fatal when nothing was frozen.
    void unfreezeGrid();

    Vertex& at(int32_t row, int32_t column) { return grid[size_t(row) * size_t(knotsX) + size_t(column)]; }

    std::vector<Vertex> grid;   // row-major, row 0 the top edge
    Texture* texture = nullptr; // not owned
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    float gridWidth = 0.0f;
    float gridHeight = 0.0f;
    float frozenWidth = 0.0f;
    float frozenHeight = 0.0f;
    Vertex* frozenGrid = nullptr; // null until freezeGrid
    std::vector<float> outerFactors;
    std::vector<float> innerFactors;
    std::vector<float> columnOffsets;
    std::vector<V3> spine;
    int32_t knotsX = 0;
    int32_t knotsY = 0;

private:
    float columnFraction(int32_t c) const { return float(c) / float(knotsX - 1); }
    // The raised-cosine bulge of a column at t, 0 outside the window.
    static float bulgeAt(float t, float centre, float width, float amount, float inStart, float inEnd, float outStart,
                         float outEnd);
    // Places column c across the point with the heading's normal and records the spine.
    void placeOnCurve(int32_t c, const V3& point, float heading);
    void setTexCoords(float su0, float sv0, float su1, float sv1, bool rotated);

    std::vector<Vertex> frozenStore_;
};

template <class Path> void MeshSkin::layoutAlongPath(Path& path, float a, float b, float lo, float hi) {
    V3 first;
    for (int32_t c = 0; c < knotsX; ++c) {
        float t = (columnOffsets[size_t(c)] + columnFraction(c)) * (b - a) + a;
        if (t < lo) t = lo;
        if (t > hi) t = hi;
        V3 point;
        float heading = 0.0f;
        path.evaluate(point, t, &heading, true, true);
        if (c == 0) first = point;
        placeOnCurve(c, V3(point.x - first.x, point.y - first.y, point.z - first.z), heading);
    }
    updateBoundsFromSpine();
    getWarpedAnchorPoint(4);
}

template <class Path> void MeshSkin::layoutAlongWholePath(Path& path) {
    const float length = path.length;
    V3 first;
    for (int32_t c = 0; c < knotsX; ++c) {
        V3 point;
        float heading = 0.0f;
        path.evaluate(point, length * (columnOffsets[size_t(c)] + columnFraction(c)), &heading, true, true);
        if (c == 0) first = point;
        placeOnCurve(c, V3(point.x - first.x, point.y - first.y, point.z - first.z), heading);
    }
    updateBoundsFromSpine();
    getWarpedAnchorPoint(4);
}
