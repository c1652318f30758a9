// Ring bands.
#include "render/RingQuad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void RingQuad::copyTexture(Quad* source, float factor) {
    takeTextureOf(source);
    Vertex* v = vertexBuffer.vertexArray;
    for (int32_t i = 0; i <= segments && 2 * i + 1 < vertexBuffer.vertices; ++i) {
        const float u = float(i) / float(segments) * factor;
        v[2 * i].u = u;
        v[2 * i + 1].u = u;
        v[2 * i].v = v0;
        v[2 * i + 1].v = v1;
        v[2 * i].colour = 0xFFFFFFFFu;
        v[2 * i + 1].colour = 0xFFFFFFFFu;
    }
    setRadii(0.0f, 0.0f);
}

void RingQuad::setRadii(float r1, float r2) {
    // The owner sizes the buffer; a ring without its closing pair is not drawn as one.
    if (vertexBuffer.vertices < 2 * segments + 2) return;
    width = height = 2 * std::max(r1, r2);
    Vertex* v = vertexBuffer.vertexArray;
    for (int32_t i = 0; i < segments; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * float(i) / float(segments);
        const float c = std::cos(a), s = std::sin(a);
        v[2 * i].x = r1 * c;
        v[2 * i].y = r1 * s;
        v[2 * i].z = 0.0f;
        v[2 * i + 1].x = r2 * c;
        v[2 * i + 1].y = r2 * s;
        v[2 * i + 1].z = 0.0f;
    }
    for (int k = 0; k < 2; ++k) {
        v[2 * segments + k].x = v[k].x;
        v[2 * segments + k].y = v[k].y;
        v[2 * segments + k].z = v[k].z;
    }
    vertexBuffer.upload();
}
