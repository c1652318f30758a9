#include "graphics/DrawingWarmUp.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "plat/Graphics.h"

namespace {

// Corners of a rectangle in clip units, as a strip.
void rectangle(plat::Vertex* out, float left, float bottom, float right, float top) {
    const float xs[4] = {left, right, left, right}, ys[4] = {top, top, bottom, bottom};
    for (int i = 0; i < 4; ++i) {
        out[i] = plat::Vertex{};
        out[i].x = xs[i], out[i].y = ys[i], out[i].z = 0.5f;
        out[i].colour = 0xFFFFFFFFu;
        out[i].u = float(i & 1), out[i].v = float(i >> 1);
    }
}

} // namespace

void warmUpDrawing(plat::GraphicsDevice& device) {
    using namespace plat;
    float saved[3][16];
    const uint32_t slots[3] = {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION};
    for (int i = 0; i < 3; ++i) device.getTransform(slots[i], saved[i]);
    uint32_t blending = 1, factor = 0, colourOp = 0, alphaOp = 0;
    device.getRenderState(D3DRS_ALPHABLENDENABLE, blending);
    device.getRenderState(D3DRS_TEXTUREFACTOR, factor);
    device.getTextureStageState(0, D3DTSS_COLOROP, colourOp);
    device.getTextureStageState(0, D3DTSS_ALPHAOP, alphaOp);
    Viewport viewport;
    device.getViewport(viewport);

    // A small rectangle in a corner and one over the whole viewport, in clip units.
    std::unique_ptr<GraphicsVertexBuffer> buffer;
    if (device.createVertexBuffer(8 * sizeof(Vertex), D3DUSAGE_WRITEONLY, D3DFVF_QOVVERTEX, D3DPOOL_MANAGED,
                                  buffer) != D3D_OK)
        return;
    void* data = nullptr;
    if (buffer->lock(0, 0, &data, 0) != D3D_OK) return;
    Vertex corners[8];
    rectangle(corners, -1.0f, -1.0f, -0.99f, -0.99f);
    rectangle(corners + 4, -1.0f, -1.0f, 1.0f, 1.0f);
    std::memcpy(data, corners, sizeof corners);
    buffer->unlock();
    std::vector<std::unique_ptr<GraphicsTexture>> textures(kWarmUpTextures);
    const uint32_t texel = 0x80FFFFFFu;
    for (auto& texture : textures) {
        if (device.createTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture) != D3D_OK) return;
        texture->loadFromMemory(GfxRect{0, 0, 1, 1}, &texel, 4, GfxRect{0, 0, 1, 1});
    }

    float identity[16] = {};
    for (int i = 0; i < 4; ++i) identity[i * 5] = 1.0f;
    for (uint32_t slot : slots) device.setTransform(slot, identity);
    device.setStreamSource(0, buffer.get(), 0, sizeof(Vertex));
    device.setRenderState(D3DRS_TEXTUREFACTOR, 0x80808080u);
    device.setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device.setTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    const auto small = [&] { device.drawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2); };
    const auto large = [&] { device.drawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2); };
    // Setting the viewport again draws the pending batch.
    const auto drawBatch = [&] { device.setViewport(viewport); };

    const auto drawEverySetUp = [&] {
        for (int count = 1; count <= kWarmUpTextures; ++count) {
            for (bool withOpaque : {false, true}) {
                device.setRenderState(D3DRS_ALPHABLENDENABLE, 1);
                for (int i = 0; i < count; ++i) {
                    device.setTexture(0, textures[size_t(i)].get());
                    if (withOpaque && i + 1 == count) device.setRenderState(D3DRS_ALPHABLENDENABLE, 0);
                    small();
                }
                drawBatch();
            }
        }
        device.setTexture(0, textures[0].get());
        device.setRenderState(D3DRS_ALPHABLENDENABLE, 1);
        large();
        drawBatch();
        device.setRenderState(D3DRS_ALPHABLENDENABLE, 0);
        large();
        drawBatch();
        device.setTexture(0, nullptr);
        for (uint32_t blend : {1u, 0u}) {
            device.setRenderState(D3DRS_ALPHABLENDENABLE, blend);
            small();
            drawBatch();
            large();
            drawBatch();
            device.drawPrimitive(D3DPT_LINESTRIP, 0, 3);
            drawBatch();
            device.drawPrimitive(D3DPT_LINELIST, 0, 2);
            drawBatch();
        }
    };
    drawEverySetUp();
    // The mask pass of a screenshot: every texel white with its own opacity (the texture
    // factor's colour selected, its alpha modulated).
    device.setRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu);
    device.setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    drawEverySetUp();

    device.setStreamSource(0, nullptr, 0, 0);
    device.setRenderState(D3DRS_ALPHABLENDENABLE, blending);
    device.setRenderState(D3DRS_TEXTUREFACTOR, factor);
    device.setTextureStageState(0, D3DTSS_COLOROP, colourOp);
    device.setTextureStageState(0, D3DTSS_ALPHAOP, alphaOp);
    for (int i = 0; i < 3; ++i) device.setTransform(slots[i], saved[i]);
    device.clear(D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
}
