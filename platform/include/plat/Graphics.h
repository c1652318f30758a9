// The graphics facade: the shape of Direct3D 9 that the engine draws through, with its
// numbers (plat/GraphicsEnums.h, plat/GraphicsCaps.h). `Graphics` stands for the Direct3D
// object (adapter, display modes, capabilities, device creation), `GraphicsDevice` for the
// device (states, transforms, drawing, presentation, reset), `GraphicsTexture` and
// `GraphicsVertexBuffer` for the managed-pool resources.
//
// Backends: the real one draws with OpenGL 3.3 core in the SDL window (it emulates Direct3D
// 9's half-pixel rule, BGRA vertex colours, viewport-limited clears and opaque captures; its
// resources survive resets), the headless one records typed commands for tests
// (plat/GraphicsRecorder.h). Ownership replaces reference counting: the caller owns what a
// create call hands out and releases it by destroying it. Resources may outlive their device
// (they then do nothing). Every method runs on the main thread only.
//
// Matrices are 16 floats, row-major, for row vectors (v' = v * M, translation in elements 12,
// 13, 14): Direct3D's convention, whatever the backend does with them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plat/GraphicsCaps.h"
#include "plat/GraphicsEnums.h"

namespace plat {

class Window;

// A 2D texture of one level (IDirect3DTexture9 in the managed pool). Only D3DFMT_A8R8G8B8
// is created: 32-bit pixels 0xAARRGGBB, rows top first; texture coordinate v = 0 is the top.
class GraphicsTexture {
public:
    virtual ~GraphicsTexture() = default;

    // The size of level 0 (GetLevelDesc). At least the size asked for.
    virtual uint32_t width() const = 0;
    virtual uint32_t height() const = 0;

    // LockRect of level 0: `rect` null locks the whole texture. One lock at a time; a second
    // lock, or an unlock without a lock, gives D3DERR_INVALIDCALL. What the lock wrote reaches
    // the card at unlockRect (a D3DLOCK_READONLY lock writes nothing back). Draws made before
    // the lock show the old contents, unless the lock says D3DLOCK_NOOVERWRITE: the caller
    // then promises that none of them reads the locked rectangle.
    virtual GfxResult lockRect(LockedRect& locked, const GfxRect* rect, uint32_t flags) = 0;
    virtual GfxResult unlockRect() = 0;

    // D3DXLoadSurfaceFromMemory of level 0 with A8R8G8B8 source pixels, no palette, no filter
    // and no colour key: copies `sourceRect` of the source (rows `sourcePitch` bytes apart)
    // to `destRect`, which must have the same size and lie inside the texture. `lockFlags` go
    // to the lock (D3DLOCK_NOOVERWRITE: no draw made before reads the rectangle).
    GfxResult loadFromMemory(const GfxRect& destRect, const uint32_t* source, uint32_t sourcePitch,
                             const GfxRect& sourceRect, uint32_t lockFlags = 0) {
        const int32_t w = destRect.right - destRect.left, h = destRect.bottom - destRect.top;
        if (w <= 0 || h <= 0 || w != sourceRect.right - sourceRect.left || h != sourceRect.bottom - sourceRect.top ||
            destRect.left < 0 || destRect.top < 0 || uint32_t(destRect.right) > width() ||
            uint32_t(destRect.bottom) > height() || sourceRect.left < 0 || sourceRect.top < 0 || !source)
            return D3DERR_INVALIDCALL;
        return copyFromMemory(destRect, source, sourcePitch, sourceRect, lockFlags);
    }

protected:
    // The copy of a checked loadFromMemory: through a lock, unless a backend can do better.
    virtual GfxResult copyFromMemory(const GfxRect& destRect, const uint32_t* source, uint32_t sourcePitch,
                                     const GfxRect& sourceRect, uint32_t lockFlags) {
        const int32_t w = destRect.right - destRect.left, h = destRect.bottom - destRect.top;
        LockedRect locked;
        const GfxResult result = lockRect(locked, &destRect, lockFlags);
        if (!gfxSucceeded(result)) return result;
        const auto* from = reinterpret_cast<const uint8_t*>(source);
        for (int32_t y = 0; y < h; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(from + size_t(sourceRect.top + y) * sourcePitch) + sourceRect.left;
            auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + size_t(y) * locked.Pitch);
            for (int32_t x = 0; x < w; ++x) to[x] = row[x];
        }
        return unlockRect();
    }
};

// A vertex buffer (IDirect3DVertexBuffer9 in the managed pool).
class GraphicsVertexBuffer {
public:
    virtual ~GraphicsVertexBuffer() = default;
    // Its length in bytes.
    virtual uint32_t length() const = 0;
    // Lock: `size` 0 means from `offset` to the end. One lock at a time; what was written
    // counts from unlock on.
    virtual GfxResult lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) = 0;
    virtual GfxResult unlock() = 0;
};

// The device (IDirect3DDevice9). No depth buffer exists (the engine creates none), so depth
// states are kept but test nothing. Texture stage 0 is the stage that draws; the states of
// other stages are kept and ignored. A stage whose colour (or alpha) operation reads
// D3DTA_TEXTURE while no texture is set behaves as disabled: it passes the vertex colour.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    // D3D_OK while the device can draw; D3DERR_DEVICELOST while it is lost and cannot be
    // reset yet; D3DERR_DEVICENOTRESET when reset() would succeed now.
    virtual GfxResult testCooperativeLevel() = 0;
    // Applies new presentation parameters (size, format, windowed or full screen, interval).
    // Textures and vertex buffers survive. On failure the device keeps the old ones.
    virtual GfxResult reset(PresentParameters& parameters) = 0;
    // Shows the back buffer (Present(NULL, NULL, NULL, NULL)).
    virtual GfxResult present() = 0;
    virtual GfxResult beginScene() = 0;
    virtual GfxResult endScene() = 0;

    // Clear(no rectangles, ...): clears the current viewport only, never more.
    virtual GfxResult clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) = 0;
    virtual GfxResult setViewport(const Viewport& viewport) = 0;
    virtual GfxResult getViewport(Viewport& viewport) const = 0;

    virtual GfxResult setRenderState(uint32_t state, uint32_t value) = 0;
    virtual GfxResult getRenderState(uint32_t state, uint32_t& value) const = 0;
    virtual GfxResult setTextureStageState(uint32_t stage, uint32_t type, uint32_t value) = 0;
    virtual GfxResult getTextureStageState(uint32_t stage, uint32_t type, uint32_t& value) const = 0;
    virtual GfxResult setSamplerState(uint32_t sampler, uint32_t type, uint32_t value) = 0;
    // Null sets no texture. The device does not own the texture; destroying a texture that
    // is set unsets it.
    virtual GfxResult setTexture(uint32_t stage, GraphicsTexture* texture) = 0;
    virtual GfxResult setTransform(uint32_t slot, const float matrix[16]) = 0;
    virtual GfxResult getTransform(uint32_t slot, float matrix[16]) const = 0;

    // Only D3DFVF_QOVVERTEX is drawn (stride 24).
    virtual GfxResult setFVF(uint32_t fvf) = 0;
    // Null unsets the stream; destroying a buffer that is set unsets it.
    virtual GfxResult setStreamSource(uint32_t stream, GraphicsVertexBuffer* buffer, uint32_t offsetBytes,
                                      uint32_t stride) = 0;
    // Draws `primitiveCount` primitives from `startVertex` of stream 0. Primitives reaching past
    // the buffer's end give D3DERR_INVALIDCALL and draw nothing.
    virtual GfxResult drawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount) = 0;

    // ValidateDevice: whether the current states can be drawn, in how many passes.
    virtual GfxResult validateDevice(uint32_t& passes) = 0;
    virtual uint32_t getAvailableTextureMem() const = 0;
    // Applies in full screen only; a windowed device ignores it.
    virtual void setGammaRamp(uint32_t swapChain, uint32_t flags, const GammaRamp& ramp) = 0;

    // D3DXCreateTexture(device, w, h, levels 1, usage 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED):
    // any other format or more levels give D3DERR_INVALIDCALL. The contents start transparent
    // black. The level-0 size may be larger than asked (width(), height()).
    virtual GfxResult createTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, D3DFORMAT format,
                                    uint32_t pool, std::unique_ptr<GraphicsTexture>& texture) = 0;
    virtual GfxResult createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool,
                                         std::unique_ptr<GraphicsVertexBuffer>& buffer) = 0;

    // The back buffer copied into A8R8G8B8 (GetBackBuffer, CreateOffscreenPlainSurface,
    // D3DXLoadSurfaceFromSurface, LockRect in one): width x height pixels 0xAARRGGBB, rows top
    // first, alpha always 255 (the back buffer has none). On failure `pixels` is left empty.
    virtual GfxResult captureBackBuffer(std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height) = 0;
};

// The Direct3D object: adapter 0 only.
class Graphics {
public:
    virtual ~Graphics() = default;

    virtual GfxResult getDeviceCaps(uint32_t adapter, uint32_t deviceType, DeviceCaps& caps) = 0;
    virtual GfxResult getAdapterIdentifier(uint32_t adapter, uint32_t flags, AdapterIdentifier& identifier) = 0;
    // The display modes of one format, in the adapter's order.
    virtual uint32_t getAdapterModeCount(uint32_t adapter, D3DFORMAT format) = 0;
    virtual GfxResult enumAdapterModes(uint32_t adapter, D3DFORMAT format, uint32_t index, DisplayMode& mode) = 0;
    // The desktop's current mode.
    virtual GfxResult getAdapterDisplayMode(uint32_t adapter, DisplayMode& mode) = 0;
    // The desktop work area (SystemParametersInfo SPI_GETWORKAREA); false when unknown.
    virtual bool getWorkArea(GfxRect& area) = 0;

    // CreateDevice on the window (null: the program's one window). A full-screen device takes
    // the display; a windowed one draws into the window's client area.
    virtual GfxResult createDevice(uint32_t adapter, uint32_t deviceType, Window* focusWindow, uint32_t behaviourFlags,
                                   PresentParameters& parameters, std::unique_ptr<GraphicsDevice>& device) = 0;
};

// Direct3DCreate9 on the backend that plat::backend() chooses: the OpenGL one (it needs the
// program's window to be open) or the recording one. Null, with the reason in `error`, when
// the backend cannot run here or the SDK version is not D3D_SDK_VERSION.
std::unique_ptr<Graphics> createGraphics(uint32_t sdkVersion, std::string& error);

// The backends themselves, for tests that want one whatever plat::backend() says.
std::unique_ptr<Graphics> createGlGraphics(std::string& error);
std::unique_ptr<Graphics> createRecordingGraphics(std::string& error);

} // namespace plat
