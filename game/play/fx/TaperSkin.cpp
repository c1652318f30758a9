// Trapezoid beams.
#include "fx/TaperSkin.h"

#include <algorithm>

TaperSkin::TaperSkin(int32_t segmentCount, int32_t rowCount)
    : segments(std::max(segmentCount, 1)), rows(std::max(rowCount, 1)) {
    // Each row is a strip of 2 x (segments + 1) vertices; consecutive rows are joined by
    // repeating the last vertex of one and the first of the next (degenerate triangles).
    vertexBuffer.setVertexCount(rows * 2 * (segments + 1) + 2 * (rows - 1));
}

void TaperSkin::setSourceQuad(Quad* reference) {
    if (reference) copyTexture(reference);
}

void TaperSkin::updateGeometry(float length, float startWidth, float endWidth) {
    Vertex* out = vertexBuffer.vertexArray;
    int32_t n = 0;
    auto vertexAt = [&](int32_t column, int32_t row) {
        const float f = float(column) / float(segments);
        const float w = startWidth + f * (endWidth - startWidth);
        const float across = float(row) / float(rows); // 0 on the upper edge, 1 on the lower
        return Vertex{f * length, w * (0.5f - across), 0.0f, 0xFFFFFFFFu, u0 + f * (u1 - u0) + scrollOffset,
                      v0 + across * (v1 - v0)};
    };
    for (int32_t r = 0; r < rows; ++r) {
        if (r > 0) out[n++] = vertexAt(0, r);
        for (int32_t c = 0; c <= segments; ++c) {
            out[n++] = vertexAt(c, r);
            out[n++] = vertexAt(c, r + 1);
        }
        if (r + 1 < rows) out[n] = out[n - 1], ++n;
    }
    width = length;
    height = std::max(startWidth, endWidth);
    centre = V3(0.5f * length, 0.0f, 0.0f);
    origin = V3();
    vertexBuffer.upload();
}
