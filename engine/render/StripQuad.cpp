// Tapered strips.
#include "render/StripQuad.h"

#include <algorithm>

#include "render/Texture.h"

StripQuad::StripQuad(int32_t n) : segments(n) { vertexBuffer.setVertexCount(2 * n); }

void StripQuad::setTaper(float length, float leftHeight, float rightHeight) {
    width = length;
    height = std::max(leftHeight, rightHeight);
    Vertex* v = vertexBuffer.vertexArray;
    for (int32_t i = 0; i < segments; ++i) {
        // A single segment has both its vertex pairs at the right end.
        const float f = segments > 1 ? float(i) / float(segments - 1) : 0.0f;
        const float x = length / 2 - f * length;
        const float y = rightHeight / 2 + f * (leftHeight / 2 - rightHeight / 2);
        float u = u1 + f * (u0 - u1);
        if (bPixelMapped && texture) u = (x - pixelOffset.x) / float(texture->width);
        v[2 * i].x = x;
        v[2 * i].y = y;
        v[2 * i].z = 0.0f;
        v[2 * i + 1].x = x;
        v[2 * i + 1].y = -y;
        v[2 * i + 1].z = 0.0f;
        v[2 * i].u = u;
        v[2 * i + 1].u = u;
    }
    vertexBuffer.upload();
}
