// Ribbons along level paths.
#include "levels/scenery/BezierStripSkin.h"

#include <algorithm>
#include <cmath>

#include "render/Vertex.h"

namespace {

constexpr float kStripPi = 3.1415927f;
constexpr float kStripHalfPi = 1.5707964f;

} // namespace

BezierStripSkin::BezierStripSkin(const Path* path) : owner(path) {
    vertexBuffer.setVertexCount(2 * segments);
    rebuild();
}

float BezierStripSkin::thicknessAt(int32_t i, int32_t n, float bulge, float scale) {
    const float s = float(i) / float(n - 1);
    return ((1.0f - bulge) + bulge * std::sin(kStripPi * s)) * scale;
}

void BezierStripSkin::setSegments(int32_t count) {
    // The layout divides by count - 1, and the count sizes the vertex buffer.
    segments = std::clamp(count, kMinSegments, kMaxSegments);
    if (vertexBuffer.vertices != 2 * segments) vertexBuffer.setVertexCount(2 * segments);
}

void BezierStripSkin::setQuad(Quad* quad) {
    refQuad = quad;
    if (!quad) return;
    takeTextureOf(quad);
    Vertex* v = vertexBuffer.vertexArray;
    const int32_t n = segments;
    const float f = refQuad->width != 0.0f && owner ? owner->stripLength() / refQuad->width : 0.0f;
    for (int32_t i = 0; v && i < n; ++i) {
        const float s = float(i) / float(n - 1);
        const float u = bMap1to1 ? f - f * s : u1 + (u0 - u1) * s;
        v[2 * i].u = v[2 * i + 1].u = u;
        v[2 * i].v = v0;
        v[2 * i + 1].v = v1;
        v[2 * i].colour = v[2 * i + 1].colour = 0xFFFFFFFFu;
    }
    rebuild();
}

void BezierStripSkin::rebuild() {
    Vertex* v = vertexBuffer.vertexArray;
    if (!refQuad || !owner || !v) return;
    const int32_t n = segments;
    const float H = refQuad->height, L = owner->stripLength();
    float w = 0.0f, h = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        const float s = float(i) / float(n - 1);
        const float b = thicknessAt(i, n, bulge, thicknessScale);
        V3 p;
        float heading = 0.0f;
        owner->stripPoint(&p, L * s, &heading);
        const float a = heading + kStripHalfPi;
        const float cx = std::cos(a), cy = std::sin(a);
        const float left = offcenter * b * H, right = (1.0f - offcenter) * b * H;
        v[2 * i].x = p.x + left * cx;
        v[2 * i].y = p.y + left * cy;
        v[2 * i].z = p.z;
        v[2 * i + 1].x = p.x - right * cx;
        v[2 * i + 1].y = p.y - right * cy;
        v[2 * i + 1].z = p.z;
        w = std::max(w, std::fabs(p.x));
        h = std::max(h, std::fabs(p.y));
    }
    w += thicknessScale * H * 0.5f;
    h += thicknessScale * H * 0.5f;
    width = 2.0f * w;
    height = 2.0f * h;
    vertexBuffer.upload();
}

bool BezierStripSkin::isPointInside(float x, float y, float z) {
    if (!Skin::isPointInside(x, y, z) || !refQuad) return false;
    const Vertex* v = vertexBuffer.vertexArray;
    const float R = refQuad->height * thicknessScale * 0.5f;
    for (int32_t i = 0; v && i < segments; ++i) {
        const float mx = (v[2 * i].x + v[2 * i + 1].x) / 2.0f, my = (v[2 * i].y + v[2 * i + 1].y) / 2.0f;
        if ((x - mx) * (x - mx) + (y - my) * (y - my) < R * R) return true;
    }
    return false;
}
