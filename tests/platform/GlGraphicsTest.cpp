// The OpenGL graphics backend on Mesa without a display (SDL's offscreen driver, unless
// SDL_VIDEODRIVER names another): viewport-limited clears, texel-exact point sampling under
// Direct3D's half-pixel rule, vertex colours in BGRA order, untextured draws, a reset that
// keeps textures, and batched draws that look exactly like single ones. Skipped only where
// no GL driver can start.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "plat/Graphics.h"
#include "plat/Window.h"
#include "plat/testing/WindowProbe.h"

namespace {

constexpr uint32_t kWindowWidth = 64;
constexpr uint32_t kWindowHeight = 48;

class GlGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace plat;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window = plat::testing::createRealWindow({"Tarvolin Qerlo", 50, 50, int(kWindowWidth), int(kWindowHeight)}, error);
        if (!window) GTEST_SKIP() << "no SDL video driver here: " << error;
        graphics = createGlGraphics(error);
        ASSERT_TRUE(graphics) << error;
        PresentParameters parameters;
        parameters.BackBufferWidth = kWindowWidth;
        parameters.BackBufferHeight = kWindowHeight;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.Windowed = true;
        ASSERT_EQ(graphics->createDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window.get(),
                                         D3DCREATE_HARDWARE_VERTEXPROCESSING, parameters, device),
                  D3D_OK);
        // The engine's global states: colour and alpha are texture x texture factor.
        device->setRenderState(D3DRS_LIGHTING, 0);
        device->setRenderState(D3DRS_ALPHABLENDENABLE, 1);
        device->setRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->setRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        device->setRenderState(D3DRS_ALPHATESTENABLE, 1);
        device->setRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
        device->setRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        device->setTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->setTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
        device->setTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        device->setTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        device->setTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
        device->setRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu);
        device->setFVF(D3DFVF_QOVVERTEX);
        // Pixel coordinates, y down: x' = 2x/W - 1, y' = 1 - 2y/H (row vectors).
        float projection[16] = {};
        projection[0] = 2.0f / kWindowWidth;
        projection[5] = -2.0f / kWindowHeight;
        projection[10] = 1.0f;
        projection[12] = -1.0f;
        projection[13] = 1.0f;
        projection[15] = 1.0f;
        device->setTransform(D3DTS_PROJECTION, projection);
    }

    void clearAll(uint32_t colour) {
        using namespace plat;
        device->setViewport(Viewport{0, 0, kWindowWidth, kWindowHeight, 0.0f, 1.0f});
        device->clear(D3DCLEAR_TARGET, colour, 1.0f, 0);
    }

    void draw(uint32_t type, const std::vector<plat::Vertex>& vertices, uint32_t primitives) {
        using namespace plat;
        std::unique_ptr<GraphicsVertexBuffer> buffer;
        ASSERT_EQ(device->createVertexBuffer(uint32_t(vertices.size() * sizeof(Vertex)), D3DUSAGE_WRITEONLY,
                                             D3DFVF_QOVVERTEX, D3DPOOL_MANAGED, buffer),
                  D3D_OK);
        void* data = nullptr;
        ASSERT_EQ(buffer->lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
        std::memcpy(data, vertices.data(), vertices.size() * sizeof(Vertex));
        ASSERT_EQ(buffer->unlock(), D3D_OK);
        ASSERT_EQ(device->setStreamSource(0, buffer.get(), 0, sizeof(Vertex)), D3D_OK);
        ASSERT_EQ(device->drawPrimitive(type, 0, primitives), D3D_OK);
    }

    // A quad covering whole pixels [x0, x0 + w) x [y0, y0 + h) the Direct3D way: corners half a
    // pixel up and left of the pixel grid, so that pixel centres sample texel centres.
    std::vector<plat::Vertex> quad(float x0, float y0, float w, float h, uint32_t colour = 0xFFFFFFFFu) {
        using namespace plat;
        const float l = x0 - 0.5f, t = y0 - 0.5f, r = l + w, b = t + h;
        return {Vertex{l, t, 0.5f, colour, 0, 0}, Vertex{r, t, 0.5f, colour, 1, 0}, Vertex{l, b, 0.5f, colour, 0, 1},
                Vertex{r, b, 0.5f, colour, 1, 1}};
    }

    std::vector<uint32_t> capture() {
        using namespace plat;
        std::vector<uint32_t> pixels;
        uint32_t w = 0, h = 0;
        EXPECT_EQ(device->captureBackBuffer(pixels, w, h), D3D_OK);
        EXPECT_EQ(w, kWindowWidth);
        EXPECT_EQ(h, kWindowHeight);
        return pixels;
    }

    std::unique_ptr<plat::Window> window;
    std::unique_ptr<plat::Graphics> graphics;
    std::unique_ptr<plat::GraphicsDevice> device;
};

} // namespace

TEST_F(GlGraphicsTest, AClearFillsOnlyTheViewportAndLeavesTheBarsBlack) {
    using namespace plat;
    clearAll(0xFF000000u);
    ASSERT_EQ(device->setViewport(Viewport{8, 4, 48, 40, 0.0f, 1.0f}), D3D_OK);
    device->clear(D3DCLEAR_TARGET, 0xFF336699u, 1.0f, 0);
    const std::vector<uint32_t> pixels = capture();
    const auto at = [&](uint32_t x, uint32_t y) { return pixels[y * kWindowWidth + x]; };
    EXPECT_EQ(at(8, 4), 0xFF336699u);
    EXPECT_EQ(at(55, 43), 0xFF336699u);
    EXPECT_EQ(at(7, 20), 0xFF000000u);
    EXPECT_EQ(at(56, 20), 0xFF000000u);
    EXPECT_EQ(at(30, 3), 0xFF000000u);
    EXPECT_EQ(at(30, 44), 0xFF000000u);
    // A translucent clear still captures opaque: the back buffer has no alpha.
    device->clear(D3DCLEAR_TARGET, 0x10203040u, 1.0f, 0);
    EXPECT_EQ(capture()[20 * kWindowWidth + 20] >> 24, 0xFFu);
    EXPECT_EQ(device->present(), D3D_OK);
}

TEST_F(GlGraphicsTest, APointFilteredTextureDrawnOneTexelPerPixelReadsBackExactly) {
    using namespace plat;
    std::unique_ptr<GraphicsTexture> texture;
    ASSERT_EQ(device->createTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture), D3D_OK);
    uint32_t texels[16];
    for (uint32_t i = 0; i < 16; ++i) texels[i] = 0xFF000000u | (i * 16) << 16 | (255 - i * 16) << 8 | (i * 7);
    ASSERT_EQ(texture->loadFromMemory(GfxRect{0, 0, 4, 4}, texels, 16, GfxRect{0, 0, 4, 4}), D3D_OK);
    device->setSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device->setSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device->setTexture(0, texture.get());
    clearAll(0xFF000000u);

    // Once in the full viewport and once in a smaller one (the half pixel follows the viewport).
    draw(D3DPT_TRIANGLESTRIP, quad(10, 7, 4, 4), 2);
    device->setViewport(Viewport{32, 16, 32, 32, 0.0f, 1.0f});
    float projection[16] = {2.0f / 32, 0, 0, 0, 0, -2.0f / 32, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
    device->setTransform(D3DTS_PROJECTION, projection);
    draw(D3DPT_TRIANGLESTRIP, quad(5, 3, 4, 4), 2);

    const std::vector<uint32_t> pixels = capture();
    for (auto [x0, y0] : {std::pair{10u, 7u}, {37u, 19u}}) {
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 4; ++x)
                EXPECT_EQ(pixels[(y0 + y) * kWindowWidth + x0 + x], texels[y * 4 + x]) << x0 << ": texel " << x << "," << y;
        for (uint32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(pixels[(y0 + i) * kWindowWidth + x0 - 1], 0xFF000000u);
            EXPECT_EQ(pixels[(y0 + i) * kWindowWidth + x0 + 4], 0xFF000000u);
            EXPECT_EQ(pixels[(y0 - 1) * kWindowWidth + x0 + i], 0xFF000000u);
            EXPECT_EQ(pixels[(y0 + 4) * kWindowWidth + x0 + i], 0xFF000000u);
        }
    }

    // A reset (a new back-buffer size) keeps the texture and its contents.
    PresentParameters again;
    again.BackBufferWidth = kWindowWidth;
    again.BackBufferHeight = kWindowHeight;
    again.Windowed = true;
    ASSERT_EQ(device->reset(again), D3D_OK);
    device->setFVF(D3DFVF_QOVVERTEX);
    device->setTransform(D3DTS_PROJECTION, projection);
    device->setRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu);
    device->setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->setTexture(0, texture.get());
    device->setViewport(Viewport{0, 0, 32, 32, 0.0f, 1.0f});
    draw(D3DPT_TRIANGLESTRIP, quad(0, 0, 4, 4), 2);
    EXPECT_EQ(capture()[3 * kWindowWidth + 3], texels[15]);
}

// The backend keeps no copy of a texture on this side: a lock reads its rectangle back from
// the driver, and what an unlock writes back replaces only that rectangle.
TEST_F(GlGraphicsTest, ALockReadsTheTextureBackAndWritesOnlyItsRectangle) {
    using namespace plat;
    std::unique_ptr<GraphicsTexture> texture;
    ASSERT_EQ(device->createTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture), D3D_OK);
    uint32_t texels[16];
    for (uint32_t i = 0; i < 16; ++i) texels[i] = 0xFF000000u | (i * 16) << 16 | (255 - i * 16) << 8 | (i * 7);
    // Loaded from the middle of a wider picture: its rows lie 6 pixels apart.
    std::vector<uint32_t> picture(6 * 5, 0xFFFFFFFFu);
    for (uint32_t i = 0; i < 16; ++i) picture[(1 + i / 4) * 6 + 2 + i % 4] = texels[i];
    ASSERT_EQ(texture->loadFromMemory(GfxRect{0, 0, 4, 4}, picture.data(), 24, GfxRect{2, 1, 6, 5}), D3D_OK);

    LockedRect locked;
    const GfxRect middle{1, 1, 3, 3};
    ASSERT_EQ(texture->lockRect(locked, &middle, D3DLOCK_READONLY), D3D_OK);
    const auto at = [&](int x, int y) {
        return static_cast<const uint32_t*>(locked.pBits)[size_t(y) * size_t(locked.Pitch / 4) + size_t(x)];
    };
    EXPECT_EQ(at(0, 0), texels[5]);
    EXPECT_EQ(at(1, 1), texels[10]);
    ASSERT_EQ(texture->unlockRect(), D3D_OK);
    EXPECT_EQ(texture->unlockRect(), D3DERR_INVALIDCALL);

    ASSERT_EQ(texture->lockRect(locked, &middle, 0), D3D_OK);
    EXPECT_EQ(texture->lockRect(locked, nullptr, 0), D3DERR_INVALIDCALL); // one lock at a time
    static_cast<uint32_t*>(locked.pBits)[size_t(locked.Pitch / 4) + 1] = 0xFF123456u;
    ASSERT_EQ(texture->unlockRect(), D3D_OK);
    texels[10] = 0xFF123456u;

    device->setSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device->setSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device->setTexture(0, texture.get());
    clearAll(0xFF000000u);
    draw(D3DPT_TRIANGLESTRIP, quad(10, 7, 4, 4), 2);
    const std::vector<uint32_t> pixels = capture();
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            EXPECT_EQ(pixels[(7 + y) * kWindowWidth + 10 + x], texels[y * 4 + x]) << "texel " << x << "," << y;
}

// A new texture is transparent black, and what the uploads wrote replaces exactly their
// rectangles: whether the first upload covers the texture whole (the driver's storage is then
// made from those pixels at once) or only a part, comes after a frame was presented (which
// makes the storage of the textures made in it), and whatever the source's row length.
TEST_F(GlGraphicsTest, ATextureHoldsItsUploadsOverTransparentBlack) {
    using namespace plat;
    constexpr uint32_t kWidth = 8, kHeight = 4, kPictureWidth = 11;
    std::vector<uint32_t> picture(kPictureWidth * 6);
    for (uint32_t i = 0; i < picture.size(); ++i) picture[i] = 0x01000000u * (i + 1) | i << 16 | (255 - i) << 8 | i * 3;
    struct Upload {
        GfxRect dest, source;
    };
    struct Case {
        const char* name;
        std::vector<Upload> uploads;
        bool presentedFirst = false;
    };
    const Case cases[] = {
        {"whole, from inside a wider picture", {{{0, 0, 8, 4}, {2, 1, 10, 5}}}},
        {"whole, then a rectangle over it", {{{0, 0, 8, 4}, {0, 0, 8, 4}}, {{5, 1, 7, 3}, {0, 4, 2, 6}}}},
        {"a part only", {{{3, 1, 7, 4}, {6, 2, 10, 5}}}},
        {"a part, then the whole over it", {{{0, 0, 2, 2}, {0, 0, 2, 2}}, {{0, 0, 8, 4}, {3, 2, 11, 6}}}},
        {"one row short of whole", {{{0, 0, 8, 3}, {1, 0, 9, 3}}}},
        {"whole, after a frame was presented", {{{0, 0, 8, 4}, {3, 2, 11, 6}}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GraphicsTexture> texture;
        ASSERT_EQ(device->createTexture(kWidth, kHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture), D3D_OK);
        if (c.presentedFirst) {
            ASSERT_EQ(device->present(), D3D_OK);
        }
        std::vector<uint32_t> expected(kWidth * kHeight, 0u);
        for (const Upload& u : c.uploads) {
            ASSERT_EQ(texture->loadFromMemory(u.dest, picture.data(), kPictureWidth * 4, u.source), D3D_OK);
            for (int32_t y = u.dest.top; y < u.dest.bottom; ++y)
                for (int32_t x = u.dest.left; x < u.dest.right; ++x)
                    expected[size_t(y) * kWidth + size_t(x)] =
                        picture[size_t(u.source.top + y - u.dest.top) * kPictureWidth +
                                size_t(u.source.left + x - u.dest.left)];
        }
        LockedRect locked;
        ASSERT_EQ(texture->lockRect(locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x)
                EXPECT_EQ(static_cast<const uint32_t*>(locked.pBits)[y * uint32_t(locked.Pitch / 4) + x],
                          expected[y * kWidth + x])
                    << "texel " << x << "," << y;
        ASSERT_EQ(texture->unlockRect(), D3D_OK);
    }

    // Drawn before anything was uploaded, a texture is transparent black: the alpha test keeps
    // what lies under it.
    std::unique_ptr<GraphicsTexture> empty;
    ASSERT_EQ(device->createTexture(kWidth, kHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, empty), D3D_OK);
    device->setSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device->setSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device->setTexture(0, empty.get());
    clearAll(0xFF405060u);
    draw(D3DPT_TRIANGLESTRIP, quad(10, 7, kWidth, kHeight), 2);
    const std::vector<uint32_t> pixels = capture();
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x)
            EXPECT_EQ(pixels[(7 + y) * kWindowWidth + 10 + x], 0xFF405060u) << "pixel " << x << "," << y;
}

TEST_F(GlGraphicsTest, AnUntexturedStripShowsItsVertexColours) {
    using namespace plat;
    clearAll(0xFF000000u);
    device->setTexture(0, nullptr);
    // A solid strip reads back exactly, red and blue in their places.
    draw(D3DPT_TRIANGLESTRIP, quad(2, 2, 8, 8, 0xFF2040C0u), 2);
    // A strip with a colour per corner shades between them.
    std::vector<Vertex> corners = quad(20, 10, 32, 32, 0);
    corners[0].colour = 0xFFFF0000u;
    corners[1].colour = 0xFF00FF00u;
    corners[2].colour = 0xFF0000FFu;
    corners[3].colour = 0xFFFFFFFFu;
    draw(D3DPT_TRIANGLESTRIP, corners, 2);
    // A translucent vertex colour blends over what is there.
    draw(D3DPT_TRIANGLESTRIP, quad(2, 30, 8, 8, 0x80FFFFFFu), 2);

    const std::vector<uint32_t> pixels = capture();
    EXPECT_EQ(pixels[2 * kWindowWidth + 2], 0xFF2040C0u);
    EXPECT_EQ(pixels[9 * kWindowWidth + 9], 0xFF2040C0u);
    EXPECT_EQ(pixels[10 * kWindowWidth + 10], 0xFF000000u);
    const auto near = [&](uint32_t x, uint32_t y, uint32_t expected) {
        const uint32_t got = pixels[y * kWindowWidth + x];
        for (int shift = 0; shift <= 16; shift += 8) {
            const int a = int((got >> shift) & 0xFF), b = int((expected >> shift) & 0xFF);
            if (std::abs(a - b) > 24) return false;
        }
        return true;
    };
    EXPECT_TRUE(near(20, 10, 0xFFFF0000u)) << std::hex << pixels[10 * kWindowWidth + 20];
    EXPECT_TRUE(near(51, 10, 0xFF00FF00u)) << std::hex << pixels[10 * kWindowWidth + 51];
    EXPECT_TRUE(near(20, 41, 0xFF0000FFu)) << std::hex << pixels[41 * kWindowWidth + 20];
    EXPECT_TRUE(near(51, 41, 0xFFFFFFFFu)) << std::hex << pixels[41 * kWindowWidth + 51];
    EXPECT_TRUE(near(5, 33, 0xFF808080u)) << std::hex << pixels[33 * kWindowWidth + 5];
}

TEST_F(GlGraphicsTest, TheAdapterDescribesItselfAndDrawsOnlyWhatItCan) {
    using namespace plat;
    DeviceCaps caps;
    ASSERT_EQ(graphics->getDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, caps), D3D_OK);
    EXPECT_GE(caps.MaxTextureWidth, 2048u);
    AdapterIdentifier identifier;
    ASSERT_EQ(graphics->getAdapterIdentifier(D3DADAPTER_DEFAULT, 0, identifier), D3D_OK);
    EXPECT_NE(identifier.Description[0], 0);
    DisplayMode desktop;
    ASSERT_EQ(graphics->getAdapterDisplayMode(D3DADAPTER_DEFAULT, desktop), D3D_OK);
    EXPECT_GT(desktop.Width, 0u);
    EXPECT_EQ(device->testCooperativeLevel(), D3D_OK);

    std::unique_ptr<GraphicsTexture> texture;
    EXPECT_EQ(device->createTexture(4, 4, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, texture), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->drawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL); // no stream
    std::unique_ptr<GraphicsVertexBuffer> buffer;
    ASSERT_EQ(device->createVertexBuffer(3 * sizeof(Vertex), 0, D3DFVF_QOVVERTEX, D3DPOOL_MANAGED, buffer), D3D_OK);
    device->setStreamSource(0, buffer.get(), 0, sizeof(Vertex));
    EXPECT_EQ(device->drawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3DERR_INVALIDCALL); // past the end
    EXPECT_EQ(device->drawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    // A resource that outlives its device is released without touching GL.
    device.reset();
    buffer.reset();
}

TEST_F(GlGraphicsTest, ResetsSwitchToFullScreenAndBackKeepingTextures) {
    using namespace plat;
    std::unique_ptr<GraphicsTexture> texture;
    ASSERT_EQ(device->createTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture), D3D_OK);
    const uint32_t texels[4] = {0xFF112233u, 0xFF445566u, 0xFF778899u, 0xFFAABBCCu};
    ASSERT_EQ(texture->loadFromMemory(GfxRect{0, 0, 2, 2}, texels, 8, GfxRect{0, 0, 2, 2}), D3D_OK);
    for (bool windowed : {false, true}) {
        SCOPED_TRACE(windowed ? "windowed" : "full screen");
        PresentParameters parameters;
        parameters.BackBufferWidth = windowed ? kWindowWidth : 80;
        parameters.BackBufferHeight = windowed ? kWindowHeight : 60;
        parameters.Windowed = windowed;
        parameters.PresentationInterval = windowed ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
        ASSERT_EQ(device->reset(parameters), D3D_OK);
        device->setFVF(D3DFVF_QOVVERTEX);
        float projection[16] = {2.0f / 32, 0, 0, 0, 0, -2.0f / 32, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
        device->setTransform(D3DTS_PROJECTION, projection);
        device->setViewport(Viewport{0, 0, 32, 32, 0.0f, 1.0f});
        device->setTexture(0, texture.get());
        draw(D3DPT_TRIANGLESTRIP, quad(0, 0, 2, 2), 2);
        std::vector<uint32_t> pixels;
        uint32_t w = 0, h = 0;
        ASSERT_EQ(device->captureBackBuffer(pixels, w, h), D3D_OK);
        EXPECT_EQ(w, parameters.BackBufferWidth);
        EXPECT_EQ(pixels[w + 1], texels[3]);
        EXPECT_EQ(device->present(), D3D_OK);
    }
}

// A window's surface of the back buffer's size is drawn into directly, with no copy at
// presentation, also under drivers whose surface keeps the size the window was created with
// (SDL's offscreen driver): a back buffer of another size is drawn offscreen and copied, and
// both give the same picture.
TEST_F(GlGraphicsTest, OnlyASurfaceOfTheBackBuffersSizeIsDrawnIntoDirectly) {
    using namespace plat;
    for (uint32_t side : {kWindowWidth, 32u, kWindowWidth}) {
        SCOPED_TRACE(side);
        PresentParameters parameters;
        parameters.BackBufferWidth = side;
        parameters.BackBufferHeight = side == kWindowWidth ? kWindowHeight : side;
        parameters.Windowed = true;
        parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        ASSERT_EQ(device->reset(parameters), D3D_OK);
        EXPECT_EQ(plat::testing::glDrawsIntoWindow(*device), side == kWindowWidth);
        device->setViewport(Viewport{0, 0, 32, 24, 0.0f, 1.0f});
        device->clear(D3DCLEAR_TARGET, 0xFF123456u, 1.0f, 0);
        std::vector<uint32_t> pixels;
        uint32_t w = 0, h = 0;
        ASSERT_EQ(device->captureBackBuffer(pixels, w, h), D3D_OK);
        ASSERT_EQ(w, parameters.BackBufferWidth);
        EXPECT_EQ(pixels[10 * w + 5], 0xFF123456u);
        EXPECT_EQ(pixels[(h - 1) * w + w - 1], 0xFF000000u);
        EXPECT_EQ(device->present(), D3D_OK);
    }
}

// The backend gathers consecutive draws into one GL draw. Many sprites with their own world
// transforms, texture factors, start vertices and re-filled buffers, two textures taking
// turns (one changed half way), untinted draws that select the texture alone, draws without
// blending (some large enough for a batch drawn with blending off, one followed by a small one
// that joins that batch) and a fan among the strips must come out exactly as when every draw is
// made alone
// (a capture after each draw shows each one before the next is made).
TEST_F(GlGraphicsTest, ABatchOfSpritesDrawsExactlyAsTheSameSpritesOneAtATime) {
    using namespace plat;
    std::unique_ptr<GraphicsTexture> texture, second;
    ASSERT_EQ(device->createTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture), D3D_OK);
    ASSERT_EQ(device->createTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, second), D3D_OK);
    uint32_t secondTexels[16];
    for (uint32_t i = 0; i < 16; ++i)
        secondTexels[i] = (0x30u + i * 13) << 24 | (i * 7) << 16 | 0x40u << 8 | (250 - i * 9);
    ASSERT_EQ(second->loadFromMemory(GfxRect{0, 0, 4, 4}, secondTexels, 16, GfxRect{0, 0, 4, 4}), D3D_OK);
    uint32_t texels[16];
    for (uint32_t i = 0; i < 16; ++i) texels[i] = (0x40u + i * 12) << 24 | (i * 16) << 16 | (255 - i * 16) << 8 | i * 9;
    uint32_t changed[16];
    for (uint32_t i = 0; i < 16; ++i) changed[i] = 0xFF000000u | (i * 5) << 16 | 0x8000u | (200 - i * 3);

    constexpr int kSprites = 48;
    std::vector<Vertex> all;
    for (int i = 0; i < kSprites; ++i) {
        const std::vector<Vertex> q = quad(0, 0, float(4 + i % 5), float(4 + i % 3));
        all.insert(all.end(), q.begin(), q.end());
    }
    std::unique_ptr<GraphicsVertexBuffer> shared, single;
    ASSERT_EQ(device->createVertexBuffer(uint32_t(all.size() * sizeof(Vertex)), D3DUSAGE_WRITEONLY, D3DFVF_QOVVERTEX,
                                         D3DPOOL_MANAGED, shared),
              D3D_OK);
    ASSERT_EQ(
        device->createVertexBuffer(6 * sizeof(Vertex), D3DUSAGE_WRITEONLY, D3DFVF_QOVVERTEX, D3DPOOL_MANAGED, single),
        D3D_OK);
    void* data = nullptr;
    ASSERT_EQ(shared->lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, all.data(), all.size() * sizeof(Vertex));
    ASSERT_EQ(shared->unlock(), D3D_OK);

    const auto drawAll = [&](bool oneAtATime) {
        ASSERT_EQ(texture->loadFromMemory(GfxRect{0, 0, 4, 4}, texels, 16, GfxRect{0, 0, 4, 4}), D3D_OK);
        device->setTexture(0, texture.get());
        device->setSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        device->setSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        device->setRenderState(D3DRS_ALPHATESTENABLE, 0);
        clearAll(0xFF102030u);
        std::vector<uint32_t> ignored;
        uint32_t w = 0, h = 0;
        for (int i = 0; i < kSprites; ++i) {
            const float angle = float(i) * 0.37f, scale = i % 10 == 7 ? 6.0f : 1.0f + float(i % 4) * 0.5f;
            const float c = std::cos(angle) * scale, s = std::sin(angle) * scale;
            const float world[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, float(5 + i * 7 % 54), float(4 + i * 11 % 40),
                                     0, 1};
            device->setTransform(D3DTS_WORLD, world);
            device->setRenderState(D3DRS_TEXTUREFACTOR,
                                   (i % 2 ? 0xFF000000u : 0x7F000000u) | uint32_t(i * 5347 % 0x1000000));
            if (i == kSprites / 2) {
                ASSERT_EQ(texture->loadFromMemory(GfxRect{0, 0, 4, 4}, changed, 16, GfxRect{0, 0, 4, 4}), D3D_OK);
            }
            device->setTexture(0, i % 3 == 1 ? second.get() : texture.get());
            device->setTextureStageState(0, D3DTSS_COLOROP, i % 4 == 0 ? D3DTOP_SELECTARG1 : D3DTOP_MODULATE);
            device->setTextureStageState(0, D3DTSS_ALPHAOP, i % 8 == 0 ? D3DTOP_SELECTARG1 : D3DTOP_MODULATE);
            device->setRenderState(D3DRS_ALPHABLENDENABLE, i % 5 == 2 || i % 10 == 8 ? 0 : 1);
            if (i % 6 == 5) {
                // Drawn from a small buffer filled again for each draw, as a fan of four.
                ASSERT_EQ(single->lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
                const Vertex* q = all.data() + i * 4;
                const Vertex fan[4] = {q[0], q[1], q[3], q[2]};
                std::memcpy(data, fan, sizeof fan);
                ASSERT_EQ(single->unlock(), D3D_OK);
                device->setStreamSource(0, single.get(), 0, sizeof(Vertex));
                ASSERT_EQ(device->drawPrimitive(D3DPT_TRIANGLEFAN, 0, 2), D3D_OK);
            } else {
                device->setStreamSource(0, shared.get(), 0, sizeof(Vertex));
                ASSERT_EQ(device->drawPrimitive(D3DPT_TRIANGLESTRIP, uint32_t(i * 4), 2), D3D_OK);
            }
            if (oneAtATime) {
                ASSERT_EQ(device->captureBackBuffer(ignored, w, h), D3D_OK);
            }
        }
    };
    // Batches that end at every texture change, and batches that read two or more textures.
    for (int units : {1, 2, 8}) {
        SCOPED_TRACE(units);
        ASSERT_TRUE(plat::testing::setGlTextureUnits(*device, units));
        drawAll(false);
        const std::vector<uint32_t> batched = capture();
        drawAll(true);
        const std::vector<uint32_t> alone = capture();
        int differing = 0, lit = 0;
        for (size_t i = 0; i < batched.size(); ++i) {
            differing += batched[i] != alone[i];
            lit += alone[i] != 0xFF102030u;
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(lit, int(kWindowWidth * kWindowHeight / 2)); // the sprites cover most of the picture
    }
}

// A large texture's uploads before its storage exists are gathered, and its storage is made
// from them away from the frame, as the frame is presented. Drawn, read back or written over
// right after its upload, before or after that presentation, it shows what was uploaded;
// several in a row keep each its own pixels, also more than are gathered between two
// presentations; one destroyed right after its upload, or left with its device gone, goes
// cleanly.
TEST_F(GlGraphicsTest, ALargeTextureShowsItsPixelsWhenUsedRightAfterItsUpload) {
    using namespace plat;
    constexpr uint32_t kSide = 256, kPictureWidth = 300, kLeft = 7;
    const auto texel = [](uint32_t t, uint32_t x, uint32_t y) {
        return 0xFF000000u | (t * 37 & 0xFFu) << 16 | (x & 0xFFu) << 8 | ((y + t) & 0xFFu);
    };
    // Each picture comes from inside a wider one (its rows kPictureWidth pixels apart), sent as
    // a tile is: the inside first, then its edges.
    std::vector<uint32_t> picture(size_t(kPictureWidth) * kSide);
    const auto uploaded = [&](uint32_t t, bool presented) {
        for (uint32_t y = 0; y < kSide; ++y)
            for (uint32_t x = 0; x < kPictureWidth; ++x) picture[size_t(y) * kPictureWidth + x] = texel(t, x - kLeft, y);
        std::unique_ptr<GraphicsTexture> texture;
        EXPECT_EQ(device->createTexture(kSide, kSide, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture), D3D_OK);
        const auto send = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
            EXPECT_EQ(texture->loadFromMemory(GfxRect{left, top, right, bottom}, picture.data(), kPictureWidth * 4,
                                              GfxRect{int32_t(kLeft) + left, top, int32_t(kLeft) + right, bottom}),
                      D3D_OK);
        };
        if (t % 2) {
            send(0, 0, int32_t(kSide), int32_t(kSide));
        } else {
            send(1, 1, int32_t(kSide), int32_t(kSide));
            send(0, 0, 1, int32_t(kSide));
            send(1, 0, int32_t(kSide), 1);
        }
        // The caller's pixels are its own again at once.
        std::fill(picture.begin(), picture.end(), 0u);
        if (presented) {
            EXPECT_EQ(device->present(), D3D_OK);
        }
        return texture;
    };
    const auto readsBack = [&](GraphicsTexture& texture, uint32_t t) {
        LockedRect locked;
        ASSERT_EQ(texture.lockRect(locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        int wrong = 0;
        for (uint32_t y = 0; y < kSide; ++y)
            for (uint32_t x = 0; x < kSide; ++x)
                wrong += static_cast<const uint32_t*>(locked.pBits)[y * uint32_t(locked.Pitch / 4) + x] != texel(t, x, y);
        EXPECT_EQ(wrong, 0) << "texture " << t;
        ASSERT_EQ(texture.unlockRect(), D3D_OK);
    };
    device->setSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device->setSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    const float u = float(kWindowWidth) / kSide, v = float(kWindowHeight) / kSide;
    const float r = float(kWindowWidth) - 0.5f, b = float(kWindowHeight) - 0.5f;
    for (bool presented : {false, true}) {
        SCOPED_TRACE(presented ? "after the presentation" : "before any presentation");
        const uint32_t base = presented ? 100 : 0;
        // Drawn at once, one texel per pixel over the whole window.
        for (uint32_t t : {base + 1, base + 2}) {
            std::unique_ptr<GraphicsTexture> drawn = uploaded(t, presented);
            device->setTexture(0, drawn.get());
            clearAll(0xFF000000u);
            draw(D3DPT_TRIANGLESTRIP,
                 {Vertex{-0.5f, -0.5f, 0.5f, 0xFFFFFFFFu, 0, 0}, Vertex{r, -0.5f, 0.5f, 0xFFFFFFFFu, u, 0},
                  Vertex{-0.5f, b, 0.5f, 0xFFFFFFFFu, 0, v}, Vertex{r, b, 0.5f, 0xFFFFFFFFu, u, v}},
                 2);
            const std::vector<uint32_t> pixels = capture();
            int wrong = 0;
            for (uint32_t y = 0; y < kWindowHeight; ++y)
                for (uint32_t x = 0; x < kWindowWidth; ++x) wrong += pixels[y * kWindowWidth + x] != texel(t, x, y);
            EXPECT_EQ(wrong, 0) << "texture " << t;
            device->setTexture(0, nullptr);
        }

        // Several in a row, every third destroyed right after its upload; each read back after.
        std::vector<std::pair<uint32_t, std::unique_ptr<GraphicsTexture>>> kept;
        for (uint32_t t = base + 3; t < base + 15; ++t) {
            std::unique_ptr<GraphicsTexture> texture = uploaded(t, presented);
            if (t % 3 != 0) kept.emplace_back(t, std::move(texture));
        }
        for (auto& [t, texture] : kept) readsBack(*texture, t);

        // Written over in part right after its upload: the part over the whole.
        std::unique_ptr<GraphicsTexture> written = uploaded(base + 20, presented);
        const uint32_t patch[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu};
        ASSERT_EQ(written->loadFromMemory(GfxRect{10, 20, 12, 22}, patch, 8, GfxRect{0, 0, 2, 2}), D3D_OK);
        LockedRect locked;
        ASSERT_EQ(written->lockRect(locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        const auto at = [&](uint32_t x, uint32_t y) {
            return static_cast<const uint32_t*>(locked.pBits)[y * uint32_t(locked.Pitch / 4) + x];
        };
        EXPECT_EQ(at(10, 20), patch[0]);
        EXPECT_EQ(at(11, 21), patch[3]);
        EXPECT_EQ(at(12, 20), texel(base + 20, 12, 20));
        EXPECT_EQ(at(255, 255), texel(base + 20, 255, 255));
        ASSERT_EQ(written->unlockRect(), D3D_OK);
        // Presented after that: the storage is made from the whole and the part.
        ASSERT_EQ(device->present(), D3D_OK);
        ASSERT_EQ(written->lockRect(locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        EXPECT_EQ(at(11, 21), patch[3]);
        EXPECT_EQ(at(12, 21), texel(base + 20, 12, 21));
        ASSERT_EQ(written->unlockRect(), D3D_OK);

        // Sent in part only: the rest is transparent black.
        std::unique_ptr<GraphicsTexture> part;
        ASSERT_EQ(device->createTexture(kSide, kSide, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, part), D3D_OK);
        std::fill(picture.begin(), picture.end(), 0xFF336699u);
        ASSERT_EQ(part->loadFromMemory(GfxRect{5, 6, 69, 70}, picture.data(), kPictureWidth * 4, GfxRect{0, 0, 64, 64}),
                  D3D_OK);
        if (presented) {
            ASSERT_EQ(device->present(), D3D_OK);
        }
        ASSERT_EQ(part->lockRect(locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        EXPECT_EQ(at(5, 6), 0xFF336699u);
        EXPECT_EQ(at(68, 69), 0xFF336699u);
        EXPECT_EQ(at(4, 6), 0u);
        EXPECT_EQ(at(69, 69), 0u);
        EXPECT_EQ(at(200, 200), 0u);
        ASSERT_EQ(part->unlockRect(), D3D_OK);

        // Sent nothing: transparent black throughout.
        std::unique_ptr<GraphicsTexture> empty;
        ASSERT_EQ(device->createTexture(kSide, kSide, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, empty), D3D_OK);
        if (presented) {
            ASSERT_EQ(device->present(), D3D_OK);
        }
        ASSERT_EQ(empty->lockRect(locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        int lit = 0;
        for (uint32_t y = 0; y < kSide; ++y)
            for (uint32_t x = 0; x < kSide; ++x) lit += at(x, y) != 0u;
        EXPECT_EQ(lit, 0);
        ASSERT_EQ(empty->unlockRect(), D3D_OK);
    }

    // More than the gathering holds between two presentations (a loading that presents
    // nothing): the storage of the earlier ones is made on the way, each with its own pixels.
    std::vector<std::unique_ptr<GraphicsTexture>> many;
    for (uint32_t t = 200; t < 280; ++t) many.push_back(uploaded(t, false));
    for (uint32_t t = 200; t < 280; ++t) readsBack(*many[t - 200], t);
    many.clear();

    // Its device gone right after an upload: the texture outlives it and goes without GL.
    std::unique_ptr<GraphicsTexture> orphan = uploaded(30, true);
    std::unique_ptr<GraphicsTexture> gathered = uploaded(31, false);
    device.reset();
    orphan.reset();
    gathered.reset();
}

namespace {

// The pictures of two planets as the game sends them ahead of their first use: a share a frame
// (a large picture's first band of rows, then its other bands as they come, or a tile), each
// frame presented and drawing what the one before sent; the first planet's pictures go when
// the second's begin. Once the upload thread has made its staging memory (before play: behind
// the loading screen), none of their pixels wait in memory taken from the heap, whose pages a
// frame of play would fault in. Each picture reads back what was sent.
TEST_F(GlGraphicsTest, PicturesSentFrameByFrameWaitForTheUploadThreadInMemoryMadeBeforePlay) {
    using namespace plat;
    if (!plat::testing::glWaitForStagingMemory(*device)) GTEST_SKIP() << "no upload thread with this driver";
    const size_t heapBefore = plat::testing::glStagingHeapBytes(*device);
    struct Picture {
        uint32_t width, height, bandRows; // bandRows 0: sent whole
    };
    const std::vector<Picture> planet = {{1024, 1024, 64}, {256, 256, 0}, {512, 512, 128}, {1024, 256, 64},
                                         {256, 256, 0},    {512, 256, 0}, {2048, 512, 32}, {256, 1024, 256}};
    const auto texel = [](uint32_t t, uint32_t x, uint32_t y) { return 0xFF000000u | ((t * 97 + x * 3 + y) & 0xFFFFFFu); };
    std::vector<std::unique_ptr<GraphicsTexture>> shown, sentLastFrame;
    std::vector<uint32_t> pixels;
    for (uint32_t round = 0; round < 2; ++round) {
        std::vector<std::unique_ptr<GraphicsTexture>> textures;
        for (uint32_t p = 0; p < planet.size(); ++p) {
            const Picture& picture = planet[p];
            const uint32_t t = round * 100 + p;
            pixels.resize(size_t(picture.width) * picture.height);
            for (uint32_t y = 0; y < picture.height; ++y)
                for (uint32_t x = 0; x < picture.width; ++x) pixels[size_t(y) * picture.width + x] = texel(t, x, y);
            std::unique_ptr<GraphicsTexture> texture;
            ASSERT_EQ(device->createTexture(picture.width, picture.height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                            texture),
                      D3D_OK);
            const uint32_t band = picture.bandRows ? picture.bandRows : picture.height;
            for (uint32_t top = 0; top < picture.height; top += band) {
                const GfxRect rows{0, int32_t(top), int32_t(picture.width), int32_t(top + band)};
                ASSERT_EQ(texture->loadFromMemory(rows, pixels.data(), picture.width * 4, rows, D3DLOCK_NOOVERWRITE),
                          D3D_OK);
                // The frame ends: what the last one sent is drawn, this one's is presented.
                for (const auto& drawn : sentLastFrame) {
                    device->setTexture(0, drawn.get());
                    draw(D3DPT_TRIANGLESTRIP, quad(0, 0, 8, 8), 2);
                }
                device->setTexture(0, nullptr);
                ASSERT_EQ(device->present(), D3D_OK);
                for (auto& drawn : sentLastFrame) textures.push_back(std::move(drawn));
                sentLastFrame.clear();
            }
            sentLastFrame.push_back(std::move(texture));
        }
        for (auto& drawn : sentLastFrame) textures.push_back(std::move(drawn));
        sentLastFrame.clear();
        for (uint32_t p = 0; p < planet.size(); ++p) {
            LockedRect locked;
            ASSERT_EQ(textures[p]->lockRect(locked, nullptr, D3DLOCK_READONLY), D3D_OK);
            const auto* read = static_cast<const uint32_t*>(locked.pBits);
            const uint32_t w = planet[p].width, h = planet[p].height, pitch = uint32_t(locked.Pitch / 4);
            EXPECT_EQ(read[0], texel(round * 100 + p, 0, 0)) << "picture " << p;
            EXPECT_EQ(read[size_t(h - 1) * pitch + w - 1], texel(round * 100 + p, w - 1, h - 1)) << "picture " << p;
            ASSERT_EQ(textures[p]->unlockRect(), D3D_OK);
        }
        shown = std::move(textures); // the previous planet's pictures go
    }
    EXPECT_EQ(plat::testing::glStagingHeapBytes(*device) - heapBefore, 0u);
}

} // namespace
