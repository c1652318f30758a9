// Bendable grids: layouts, per-column factors, deformations, freezing and the mapping
// between the flat rectangle and the bent grid.
#include "render/MeshSkin.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Fatal.h"
#include "math/Angles.h"
#include "math/Easing.h"
#include "render/Quad.h"
#include "render/Renderable.h"
#include "util/ColorBlend.h"

namespace {


V3 add(const V3& a, const V3& b) { return V3(a.x + b.x, a.y + b.y, a.z + b.z); }
V3 sub(const V3& a, const V3& b) { return V3(a.x - b.x, a.y - b.y, a.z - b.z); }
V3 mul(const V3& a, float k) { return V3(a.x * k, a.y * k, a.z * k); }
float dotProduct(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 positionOf(const Vertex& v) { return V3(v.x, v.y, v.z); }
void setPosition(Vertex& v, const V3& p) {
    v.x = p.x;
    v.y = p.y;
    v.z = p.z;
}

} // namespace

MeshSkin::MeshSkin() = default;
MeshSkin::~MeshSkin() = default;

void MeshSkin::init(int32_t _knotsX, int32_t _knotsY) {
    if (_knotsX != knotsX || _knotsY != knotsY) {
        grid.clear();
        frozenStore_.clear();
        frozenGrid = nullptr;
        outerFactors.clear();
        innerFactors.clear();
        columnOffsets.clear();
        spine.clear();
        // clang-format off
        QOV_ASSERT(_knotsX>=2 && _knotsY>=2);
        // clang-format on
        knotsX = _knotsX;
        knotsY = _knotsY;
        vertexBuffer.setVertexCount((knotsY - 1) * knotsX * 2);
        grid.assign(size_t(knotsX) * size_t(knotsY), Vertex{});
        outerFactors.resize(size_t(knotsX));
        innerFactors.resize(size_t(knotsX));
        columnOffsets.resize(size_t(knotsX));
        spine.assign(size_t(knotsX), V3());
    }
    std::fill(outerFactors.begin(), outerFactors.end(), 1.0f);
    std::fill(innerFactors.begin(), innerFactors.end(), 1.0f);
    std::fill(columnOffsets.begin(), columnOffsets.end(), 0.0f);
}

void MeshSkin::setTexCoords(float su0, float sv0, float su1, float sv1, bool rotated) {
    for (int32_t r = 0; r < knotsY; ++r) {
        const float t = float(r) / float(knotsY - 1);
        for (int32_t c = 0; c < knotsX; ++c) {
            const float s = columnFraction(c);
            Vertex& v = at(r, c);
            if (rotated) {
                v.u = su1 + t * (su0 - su1);
                v.v = sv0 + s * (sv1 - sv0);
            } else {
                v.u = su0 + s * (su1 - su0);
                v.v = sv0 + t * (sv1 - sv0);
            }
        }
    }
}

void MeshSkin::setQuad(Quad* quad, bool flipX, bool flipY, bool rotated) {
    texture = quad->texture;
    u0 = quad->u0;
    v0 = quad->v0;
    u1 = quad->u1;
    v1 = quad->v1;
    gridWidth = rotated ? quad->height : quad->width;
    gridHeight = rotated ? quad->width : quad->height;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    setTexCoords(u0, v0, u1, v1, rotated);
    for (Vertex& v : grid) v.colour = 0xFFFFFFFFu;
}

void MeshSkin::setSize(float w, float h) {
    u0 = v0 = 0.0f;
    u1 = v1 = 1.0f;
    gridWidth = w;
    gridHeight = h;
    setTexCoords(0.0f, 0.0f, 1.0f, 1.0f, false);
    for (Vertex& v : grid) v.colour = 0xFFFFFFFFu;
}

void MeshSkin::setTexRect(float a, float b, float c, float d, bool rotated) {
    const float cs = c / gridWidth, ds = d / gridHeight;
    float hOffset = rotated ? b : a, hSize = rotated ? ds : cs;
    float vOffset = rotated ? a : b, vSize = rotated ? cs : ds;
    const float hSizeGiven = hSize, vSizeGiven = vSize;
    if (u0 > u1) hOffset = -hOffset, hSize = -hSize;
    if (v0 > v1) vOffset = -vOffset, vSize = -vSize;
    const float h0 = hSizeGiven > 0.0f ? hOffset : hOffset + u0;
    const float h1 = hSizeGiven > 0.0f ? hOffset + hSize : hOffset + u1;
    const float w0 = vSizeGiven > 0.0f ? vOffset : vOffset + v0;
    const float w1 = vSizeGiven > 0.0f ? vOffset + vSize : vOffset + v1;
    setTexCoords(h0, w0, h1, w1, rotated);
}

void MeshSkin::updateStrips() {
    Vertex* strip = vertexBuffer.vertexArray;
    if (!strip) return;
    for (int32_t r = 0; r + 1 < knotsY; ++r)
        for (int32_t c = 0; c < knotsX; ++c) {
            const size_t i = size_t(2 * knotsX * r + 2 * c);
            strip[i] = at(r, c);
            strip[i + 1] = at(r + 1, c);
        }
    vertexBuffer.upload();
}

void MeshSkin::draw(Renderable* renderable) {
    if (vertexBuffer.vertices <= 0) return;
    // The first vertex's colour is the texture factor of the draw; it is not uploaded.
    vertexBuffer.vertexArray[0].colour = renderable->color;
    for (int32_t r = 0; r + 1 < knotsY; ++r)
        vertexBuffer.draw(texture, PRIMITIVE_TRIANGLESTRIP, 2 * knotsX * r, 2 * knotsX);
}

bool MeshSkin::isPointInside(float x, float y, float) {
    return -gridWidth / 2 <= x && x < gridWidth / 2 && -gridHeight / 2 <= y && y < gridHeight / 2;
}

V3* MeshSkin::warpPoint(V3* out, float x, float y, float) {
    // A grid without extent (its picture not loaded) or a point that is not a number lands on
    // the first knot; a far point is extrapolated from within the range of a cell index.
    const auto cellCoordinate = [](float f) { return std::isfinite(f) ? std::clamp(f, -1.0e6f, 1.0e6f) : 0.0f; };
    float fx = cellCoordinate((x + gridWidth / 2) / gridWidth * float(knotsX - 1));
    float fy = cellCoordinate((gridHeight / 2 - y) / gridHeight * float(knotsY - 1));
    int32_t ix = int32_t(std::floor(fx)), iy = int32_t(std::floor(fy));
    fx -= float(ix);
    fy -= float(iy);
    // Outside the rectangle the border cell is extrapolated.
    if (ix < 0) {
        fx += float(ix);
        ix = 0;
    } else if (ix > knotsX - 2) {
        fx += float(ix - (knotsX - 2));
        ix = knotsX - 2;
    }
    if (iy < 0) {
        fy += float(iy);
        iy = 0;
    } else if (iy > knotsY - 2) {
        fy += float(iy - (knotsY - 2));
        iy = knotsY - 2;
    }
    const V3 p00 = positionOf(at(iy, ix)), p10 = positionOf(at(iy, ix + 1));
    const V3 p01 = positionOf(at(iy + 1, ix)), p11 = positionOf(at(iy + 1, ix + 1));
    if (fx + fy > 1.0f)
        *out = add(add(p11, mul(sub(p10, p11), 1.0f - fy)), mul(sub(p01, p11), 1.0f - fx));
    else
        *out = add(add(p00, mul(sub(p10, p00), fx)), mul(sub(p01, p00), fy));
    return out;
}

V3* MeshSkin::unwarpPoint(V3* out, float x, float y, float z) {
    const V3 p(x, y, z);
    // Barycentric coordinates of p's projection on the triangle (corner q, edges e1, e2);
    // false for a degenerate triangle.
    const auto solve = [&p](const V3& q, const V3& e1, const V3& e2, float& s, float& t) {
        const V3 d = sub(p, q);
        const float a = dotProduct(e1, e1), b = dotProduct(e1, e2), c = dotProduct(e2, e2), d1 = dotProduct(d, e1), d2 = dotProduct(d, e2);
        const float det = a * c - b * b;
        if (std::fabs(det) <= 0.00001f) return false;
        s = (d1 * c - b * d2) / det;
        t = (a * d2 - d1 * b) / det;
        // A point on the edge two triangles share lands a rounding error outside both of
        // them; the small tolerance keeps the seams of the grid inside it.
        constexpr float kEdge = 1e-4f;
        return s >= -kEdge && t >= -kEdge && s + t <= 1.0f + kEdge;
    };
    const float cols = float(knotsX - 1), rows = float(knotsY - 1);
    for (int32_t iy = 0; iy + 1 < knotsY; ++iy)
        for (int32_t ix = 0; ix + 1 < knotsX; ++ix) {
            const V3 p00 = positionOf(at(iy, ix)), p10 = positionOf(at(iy, ix + 1));
            const V3 p01 = positionOf(at(iy + 1, ix)), p11 = positionOf(at(iy + 1, ix + 1));
            float s = 0.0f, t = 0.0f;
            if (solve(p00, sub(p10, p00), sub(p01, p00), s, t)) {
                *out = V3(-gridWidth / 2 + gridWidth * (float(ix) + s) / cols,
                          gridHeight / 2 - gridHeight * (float(iy) + t) / rows, 0.0f);
                return out;
            }
            if (solve(p11, sub(p01, p11), sub(p10, p11), s, t)) {
                *out = V3(-gridWidth / 2 + gridWidth * (float(ix) + 1.0f - s) / cols,
                          gridHeight / 2 - gridHeight * (float(iy) + 1.0f - t) / rows, 0.0f);
                return out;
            }
        }
    *out = V3(gridWidth / 2 + 1.0f, gridHeight / 2 + 1.0f, 0.0f);
    return out;
}

void MeshSkin::getWarpedAnchorPoint(int32_t anchor) {
    static const int kx[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
    static const int ky[10] = {0, -1, -1, -1, 0, 0, 0, 1, 1, 1};
    const int a = (anchor >= 0 && anchor <= 9) ? anchor : 0;
    V3 warped;
    warpPoint(&warped, float(kx[a]) * gridWidth / 2, float(ky[a]) * gridHeight / 2, 0.0f);
    origin = warped;
}

void MeshSkin::setOriginOnSpine(float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    const float step = 1.0f / float(knotsX - 1);
    const int32_t i = std::clamp(int32_t(f / step), 0, knotsX - 2);
    const V3& a = spine[size_t(i)];
    const V3& b = spine[size_t(i) + 1];
    origin = add(a, mul(sub(b, a), (f - float(i) * step) / step));
}

void MeshSkin::setColumn(int32_t c, const V3& top, const V3& bottom) {
    for (int32_t r = 0; r < knotsY; ++r) {
        V3 p;
        interpolateVector(p, top, bottom, float(r) / float(knotsY - 1), 1);
        setPosition(at(r, c), p);
    }
}

void MeshSkin::setColumnVertices(int32_t c, const Vertex& a, const Vertex& b) {
    for (int32_t r = 0; r < knotsY; ++r) {
        const float t = float(r) / float(knotsY - 1);
        Vertex& v = at(r, c);
        V3 p;
        interpolateVector(p, positionOf(a), positionOf(b), t, 1);
        setPosition(v, p);
        v.u = a.u + (b.u - a.u) * t;
        v.v = a.v + (b.v - a.v) * t;
        v.colour = interpolateColor(a.colour, b.colour, t);
    }
}

void MeshSkin::scaleRadii(float a, float b, float amount) {
    for (int32_t c = 0; c < knotsX; ++c) {
        const float t = columnFraction(c);
        const float f = (1.0f + amount * std::sin(kAnglePi * t)) * (a + (b - a) * t);
        outerFactors[size_t(c)] *= f;
        innerFactors[size_t(c)] *= f;
    }
}

float MeshSkin::bulgeAt(float t, float centre, float width, float amount, float inStart, float inEnd, float outStart,
                        float outEnd) {
    const float lo = centre - width / 2, hi = centre + width / 2;
    if (!(lo < t && t < hi)) return 0.0f;
    const float u = (t - lo) / (hi - lo);
    float bulge = amount * (1.0f - std::cos(2.0f * kAnglePi * u)) / 2.0f;
    if (inEnd > 0.0f && t < inEnd) bulge *= remapClamped(0.0f, 1.0f, inStart, inEnd, t);
    if (outStart < 1.0f && t > outStart) bulge *= remapClamped(1.0f, 0.0f, outStart, outEnd, t);
    return bulge;
}

void MeshSkin::addRadiusBulge(float centre, float width, float amount, float inStart, float inEnd, float outStart,
                              float outEnd) {
    for (int32_t c = 0; c < knotsX; ++c) {
        const float bulge = bulgeAt(columnFraction(c), centre, width, amount, inStart, inEnd, outStart, outEnd);
        if (bulge == 0.0f) continue;
        outerFactors[size_t(c)] *= 1.0f + bulge;
        innerFactors[size_t(c)] *= 1.0f + bulge;
    }
}

void MeshSkin::addAngleBulge(float centre, float width, float amount, float inStart, float inEnd, float outStart,
                             float outEnd) {
    for (int32_t c = 0; c < knotsX; ++c)
        columnOffsets[size_t(c)] += bulgeAt(columnFraction(c), centre, width, amount, inStart, inEnd, outStart, outEnd);
}

void MeshSkin::shiftRadii(float p) {
    for (float& f : outerFactors) f *= 1.0f - p;
    for (float& f : innerFactors) f *= 1.0f + p;
}

void MeshSkin::relayColumns(float w, float h) {
    if (w < 0.0f) w = gridWidth;
    if (h < 0.0f) h = gridHeight;
    for (int32_t c = 0; c < knotsX; ++c) {
        const float x = (columnFraction(c) + columnOffsets[size_t(c)]) * w;
        setColumn(c, V3(x, outerFactors[size_t(c)] * h / 2, 0.0f), V3(x, -innerFactors[size_t(c)] * h / 2, 0.0f));
    }
    width = w;
    height = h;
    centre = V3(w / 2, 0.0f, 0.0f);
    origin = centre;
}

void MeshSkin::layoutArc(float bend) {
    if (std::fabs(bend) < 0.001f) {
        relayColumns(-1.0f, -1.0f);
    } else {
        const float radius = gridWidth / bend, h = gridHeight / 2;
        for (int32_t c = 0; c < knotsX; ++c) {
            const float a = (columnOffsets[size_t(c)] + columnFraction(c)) * bend - kAnglePi / 2;
            const float outer = radius - outerFactors[size_t(c)] * h, inner = radius + innerFactors[size_t(c)] * h;
            setColumn(c, V3(std::cos(a) * outer, radius + std::sin(a) * outer, 0.0f),
                      V3(std::cos(a) * inner, radius + std::sin(a) * inner, 0.0f));
        }
    }
    centre = V3();
    width = 2 * gridWidth + gridHeight / 2;
    height = gridHeight;
    getWarpedAnchorPoint(4);
}

void MeshSkin::layoutRing(float innerRadius, float outerRadius) {
    const float mid = (innerRadius + outerRadius) / 2, half = (outerRadius - innerRadius) / 2;
    for (int32_t c = 0; c < knotsX; ++c) {
        const float a = 2.0f * kAnglePi * float(c) / float(knotsX - 1) + columnOffsets[size_t(c)];
        const V3 direction(std::cos(a), std::sin(a), 0.0f);
        setColumn(c, mul(direction, mid + half * outerFactors[size_t(c)]),
                  mul(direction, mid - half * innerFactors[size_t(c)]));
    }
    centre = V3();
    width = height = 2 * outerRadius;
    origin = centre;
}

void MeshSkin::placeOnCurve(int32_t c, const V3& point, float heading) {
    const V3 normal(std::cos(heading + kAnglePi / 2), std::sin(heading + kAnglePi / 2), 0.0f);
    setColumn(c, add(point, mul(normal, outerFactors[size_t(c)] * gridHeight / 2)),
              sub(point, mul(normal, innerFactors[size_t(c)] * gridHeight / 2)));
    spine[size_t(c)] = point;
}

void MeshSkin::layoutAlongBezier(const V3& a, const V3& b, const V3& c) {
    const V3 start;
    for (int32_t k = 0; k < knotsX; ++k) {
        const float u = columnFraction(k) + columnOffsets[size_t(k)];
        const V3 point = interpolateBezier(start, a, b, c, u);
        float heading = std::atan2(c.y, c.x);
        if (u + 1.0f / 128.0f < 1.0f) {
            const V3 ahead = interpolateBezier(start, a, b, c, u + 1.0f / 128.0f);
            heading = std::atan2(ahead.y - point.y, ahead.x - point.x);
        }
        placeOnCurve(k, point, heading);
    }
    updateBoundsFromSpine();
    getWarpedAnchorPoint(4);
}

void MeshSkin::updateBoundsFromSpine() {
    V3 sum;
    for (const V3& p : spine) sum = add(sum, p);
    centre = mul(sum, 1.0f / float(spine.size()));
    float w = 0.0f, h = 0.0f;
    for (int32_t r : {0, knotsY - 1})
        for (int32_t c = 0; c < knotsX; ++c) {
            const Vertex& v = at(r, c);
            w = std::max(w, std::fabs(v.x - centre.x));
            h = std::max(h, std::fabs(v.y - centre.y));
        }
    width = 2 * w;
    height = 2 * h;
}

void MeshSkin::addWave(float phase, float amplitude, float kx, float ky, float tlx, float tly, float trx, float try_,
                       float blx, float bly, float brx, float bry) {
    for (int32_t r = 0; r < knotsY; ++r) {
        const float t = float(r) / float(knotsY - 1);
        for (int32_t c = 0; c < knotsX; ++c) {
            const float s = columnFraction(c);
            const float angle = phase + s * kx + t * ky;
            const float topX = tlx + (trx - tlx) * s, bottomX = blx + (brx - blx) * s;
            const float ax = topX + (bottomX - topX) * t;
            const float leftY = tly + (bly - tly) * t, rightY = try_ + (bry - try_) * t;
            const float ay = leftY + (rightY - leftY) * s;
            Vertex& v = at(r, c);
            v.x += std::cos(angle) * ax * amplitude;
            v.y += std::sin(angle) * ay * amplitude;
        }
    }
    width += 2 * amplitude;
    height += 2 * amplitude;
}

void MeshSkin::addRipple(float x, float y, float z, float phase, float amplitude, float wavelength, float radius,
                         bool lifted) {
    // A wave of no length has no shape (every vertex's phase would be infinite): nothing moves.
    // A level's grid or a server's call may name one.
    if (wavelength == 0.0f) return;
    const V3 centrePoint(x, y, z);
    const float lift = lifted ? 1.0f : 0.0f;
    for (int32_t r = 0; r < knotsY; ++r) {
        const float t = float(r) / float(knotsY - 1);
        for (int32_t c = 0; c < knotsX; ++c) {
            const float s = columnFraction(c);
            const V3 flat(-gridWidth / 2 + s * gridWidth, gridHeight / 2 - t * gridHeight, 0.0f);
            const V3 d = sub(flat, centrePoint);
            const float dist = d.length();
            // A vertex at the centre has no direction to move in.
            if (dist == 0.0f) continue;
            // Past a radius of 0 every vertex lies outside it.
            const float f = radius != 0.0f ? std::clamp(dist / radius, 0.0f, 1.0f) : 1.0f;
            const V3 move = mul(d, 1.0f / dist * (std::cos(dist / wavelength + phase) + lift) * amplitude * (1.0f - f));
            Vertex& v = at(r, c);
            setPosition(v, add(positionOf(v), move));
        }
    }
    const float growth = 2 * amplitude * (lifted ? 2.0f : 1.0f);
    width += growth;
    height += growth;
}

void MeshSkin::freezeGrid() {
    if (!frozenGrid) {
        frozenStore_.assign(grid.size(), Vertex{});
        frozenGrid = frozenStore_.data();
    }
    std::copy(grid.begin(), grid.end(), frozenGrid);
    frozenWidth = width;
    frozenHeight = height;
}

void MeshSkin::unfreezeGrid() {
    // clang-format off
    QOV_ASSERT(frozenGrid!=NULL);
    // clang-format on
    std::copy(frozenGrid, frozenGrid + grid.size(), grid.begin());
    width = frozenWidth;
    height = frozenHeight;
}
