#include "scene/WobbleFanQuad.h"

#include <cmath>

#include "math/Angles.h"
#include "math/Geometry.h"
#include "render/Renderable.h"
#include "render/Texture.h"

namespace {

// 2 pi as the single-precision constant the fan has always used.

float angleOf(int32_t i) { return kAngleTwoPi * float(i) / float(WobbleFanQuad::kSegments); }

} // namespace

WobbleFanQuad::WobbleFanQuad() : edgeRadii(new float[kSegments]()) { vertexBuffer.setVertexCount(kSegments + 2); }

void WobbleFanQuad::setSkin(Quad* source) {
    texture = source->texture;
    setSourceRect(source->sourceRect); // fits a plain quad's four vertices: the fan is rebuilt below
    vertexBuffer.setVertexCount(kSegments + 2);
    Vertex* v = vertexBuffer.vertexArray;
    const float uc = (u0 + u1) * 0.5f, vc = (v0 + v1) * 0.5f;
    const float rectangle[4] = {u0, v1, u1, v0};
    v[0] = Vertex{0.0f, 0.0f, 0.0f, 0xffffffffu, uc, vc};
    for (int32_t i = 0; i < kSegments; ++i) {
        const float a = angleOf(i);
        const V3 edge = rayToRectEdge(uc, vc, 0.0f, a, rectangle);
        const float r = std::hypot(edge.x - uc, edge.y - vc);
        edgeRadii[size_t(i)] = r;
        v[i + 1] = Vertex{0.0f, 0.0f, 0.0f, 0xffffffffu, uc + std::cos(a) * r, vc - std::sin(a) * r};
    }
    v[kSegments + 1] = v[0];
    vertexBuffer.upload();
}

void WobbleFanQuad::updateShape(float phase) {
    Vertex* v = vertexBuffer.vertexArray;
    const float textureWidth = texture ? float(texture->width) : 0.0f;
    for (int32_t i = 0; i < kSegments; ++i) {
        const float a = angleOf(i);
        const float f = 1.0f + 0.25f * std::cos(5.0f * a + phase) + 0.125f * std::cos(16.0f * a + phase);
        const float r = f * edgeRadii[size_t(i)] * textureWidth;
        v[i + 1].x = std::cos(a) * r;
        v[i + 1].y = std::sin(a) * r;
        v[i + 1].z = 0.0f;
    }
    v[kSegments + 1] = v[1];
    if (vertexBuffer.vertices > 0) vertexBuffer.upload();
}

void WobbleFanQuad::draw(Renderable* renderable) {
    vertexBuffer.vertexArray[0].colour = renderable->color;
    vertexBuffer.draw(texture, PRIMITIVE_TRIANGLEFAN, 0, vertexBuffer.vertices);
}
