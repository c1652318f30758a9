// Test-only: a real window with a windowed GL device and the engine's drawing set-up.
#include "plat/testing/WindowProbe.h"

namespace plat::testing {

bool openWindowedGlDevice(uint32_t width, uint32_t height, WindowedGlDevice& out, std::string& error) {
    out.window = createRealWindow({"Tarvolin Qerlo", 50, 50, int(width), int(height)}, error);
    if (!out.window) return false;
    out.graphics = createGlGraphics(error);
    if (!out.graphics) return false;
    PresentParameters parameters;
    parameters.BackBufferWidth = width;
    parameters.BackBufferHeight = height;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.Windowed = true;
    // Drawing tests and benchmarks present as fast as they draw, never waiting for a retrace.
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    if (out.graphics->createDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, out.window.get(),
                                   D3DCREATE_HARDWARE_VERTEXPROCESSING, parameters, out.device) != D3D_OK) {
        error = "the GL device could not be created";
        return false;
    }
    GraphicsDevice& device = *out.device;
    device.setRenderState(D3DRS_LIGHTING, 0);
    device.setRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device.setRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device.setRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device.setRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device.setTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device.setTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    device.setTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device.setTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
    device.setFVF(D3DFVF_QOVVERTEX);
    float projection[16] = {};
    projection[0] = 2.0f / float(width);
    projection[5] = 2.0f / float(height);
    projection[10] = 1.0f;
    projection[15] = 1.0f;
    device.setTransform(D3DTS_PROJECTION, projection);
    device.setViewport(Viewport{0, 0, width, height, 0.0f, 1.0f});
    return true;
}

} // namespace plat::testing
