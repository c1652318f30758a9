// The three untextured drawing helpers.
#include "render/DrawFunctions.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "math/Matrix4.h"
#include "plat/Graphics.h"
#include "plat/GraphicsEnums.h"
#include "render/VertexBuffer.h"
#include "render/device/RenderDevice.h"

namespace {

// At most five points: the shapes of this file.
void drawPoints(std::initializer_list<std::pair<float, float>> points, const uint32_t* colors, int32_t type) {
    Vertex vertices[5];
    int32_t n = 0;
    for (const auto& [x, y] : points) {
        vertices[n] = Vertex{x, y, 0.0f, colors[n], 0.0f, 0.0f};
        ++n;
    }
    drawUntextured(vertices, n, type);
}

} // namespace

void drawUntextured(const Vertex* vertices, int32_t count, int32_t primitiveType) {
    VertexBuffer buffer(count);
    std::copy(vertices, vertices + count, buffer.vertexArray);
    buffer.upload();
    if (plat::GraphicsDevice* device = render_device::device()) {
        const Matrix4 identity = Matrix4::identity();
        device->setTransform(plat::D3DTS_WORLD, &identity.m[0][0]);
    }
    buffer.draw(nullptr, primitiveType, 0, -1);
}

void drawFilledRect(const DrawRect& r, uint32_t color) {
    const uint32_t colors[4] = {color, color, color, color};
    drawPoints({{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}}, colors,
               PRIMITIVE_TRIANGLESTRIP);
}

void drawRectOutline(const DrawRect& r, uint32_t color) {
    const uint32_t colors[5] = {color, color, color, color, color};
    drawPoints({{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}}, colors,
               PRIMITIVE_LINESTRIP);
}

void drawLine(const DrawSegment& s, uint32_t startColor, uint32_t endColor) {
    const uint32_t colors[2] = {startColor, endColor == 0 ? startColor : endColor};
    drawPoints({{s.x0, s.y0}, {s.x1, s.y1}}, colors, PRIMITIVE_LINESTRIP);
}

void setAlphaBlending(bool on) {
    if (plat::GraphicsDevice* device = render_device::device())
        device->setRenderState(plat::D3DRS_ALPHABLENDENABLE, on ? 1u : 0u);
}

void clearRenderTarget(uint32_t color) {
    if (plat::GraphicsDevice* device = render_device::device()) device->clear(plat::D3DCLEAR_TARGET, color, 1.0f, 0);
}
