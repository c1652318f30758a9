// Nine-piece frames drawn as three triangle strips.
#include "render/FrameSkin.h"

#include <cmath>

#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/Texture.h"
#include "render/device/RenderDevice.h"

FrameSkin::FrameSkin(Quad* source) : source(source) { vertexBuffer.setVertexCount(24); }

void FrameSkin::setFrame(int32_t left, int32_t top, int32_t bottom, int32_t right) {
    borderLeft = left;
    borderTop = top;
    borderBottom = bottom;
    borderRight = right;
    const int32_t s = render_device::hq2x();
    const ImageRect& outer = source->sourceRect;
    ImageRect inner;
    inner.left = outer.left + s * left;
    inner.top = outer.top + s * top;
    inner.bottom = outer.bottom - s * bottom;
    inner.right = outer.right - s * right;
    source->texture->getTexCoords(inner, innerU0, innerV0, innerU1, innerV1);
    fitToTexture();
}

void FrameSkin::fitToTexture() {
    setSize((source->u1 - source->u0) * float(source->texture->width),
            std::fabs(source->v0 - source->v1) * float(source->texture->height));
}

void FrameSkin::setSize(float w, float h) {
    width = w;
    height = h > 0 ? h : source->height;
    const float hw = w / 2, hh = height / 2;
    const float xs[4] = {-hw, -hw + float(borderLeft), hw - float(borderRight), hw};
    const float ys[4] = {hh, hh - float(borderTop), -hh + float(borderBottom), -hh};
    const float us[4] = {source->u0, innerU0, innerU1, source->u1};
    const float vs[4] = {source->v0, innerV0, innerV1, source->v1};
    Vertex* v = vertexBuffer.vertexArray;
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 2; ++row) {
                Vertex& out = v[8 * k + 2 * c + row];
                out.x = xs[c];
                out.y = ys[k + row];
                out.z = 0.0f;
                out.colour = 0xFFFFFFFFu;
                out.u = us[c];
                out.v = vs[k + row];
            }
    vertexBuffer.upload();
}

void FrameSkin::draw(Renderable* renderable) {
    vertexBuffer.vertexArray[0].colour = renderable->color;
    if (borderTop == 0 && borderBottom == 0) {
        vertexBuffer.draw(source->texture, PRIMITIVE_TRIANGLESTRIP, 8, 8);
        return;
    }
    for (int k = 0; k < 3; ++k) vertexBuffer.draw(source->texture, PRIMITIVE_TRIANGLESTRIP, 8 * k, 8);
}
