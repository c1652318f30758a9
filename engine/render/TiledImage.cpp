// Tiled skins: the layout of the tile quads and the draw of one strip per tile.
#include "render/TiledImage.h"

#include "render/Quad.h"
#include "render/Renderable.h"

void TiledImage::layout() {
    width = 0.0f;
    height = 0.0f;
    for (int32_t c = 0; c < columns; ++c) width += tiles[size_t(c)]->width;
    for (int32_t r = 0; r < rows; ++r) height += tiles[size_t(r * columns)]->height;
    Vertex* v = vertexBuffer.vertexArray;
    float y = height / 2;
    for (int32_t r = 0; r < rows; ++r) {
        float x = -width / 2;
        const Quad* last = nullptr;
        for (int32_t c = 0; c < columns; ++c) {
            const Quad* q = tiles[size_t(r * columns + c)];
            Vertex* out = v + 4 * (r * columns + c);
            const float xs[4] = {x, x + q->width, x, x + q->width};
            const float ys[4] = {y, y, y - q->height, y - q->height};
            const float us[4] = {q->u0, q->u1, q->u0, q->u1};
            const float vs[4] = {q->v0, q->v0, q->v1, q->v1};
            for (int i = 0; i < 4; ++i) out[i] = Vertex{xs[i], ys[i], 0.0f, 0xFFFFFFFFu, us[i], vs[i]};
            x += q->width;
            last = q;
        }
        if (last) y -= last->height;
    }
    vertexBuffer.upload();
}

void TiledImage::draw(Renderable* renderable) {
    if (vertexBuffer.vertices <= 0) return;
    vertexBuffer.vertexArray[0].colour = renderable->color;
    for (int32_t i = 0; i < tileCount; ++i)
        vertexBuffer.draw(tiles[size_t(i)]->texture, PRIMITIVE_TRIANGLESTRIP, 4 * i, 4);
}
