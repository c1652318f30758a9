// The recording graphics backend's script and recording: what the fake adapter offers
// (modes, desktop, work area, capabilities, identifier), which answers the device gives
// (scripted device loss, reset and present results, creation failures, back-buffer contents
// for captures), and the typed commands the program sent, with a CPU copy of every texture
// and vertex buffer. Tests script before the program creates its graphics object and inspect
// afterwards. Main thread only. The recorder outlives devices.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "plat/Graphics.h"
#include "plat/GraphicsStates.h"

namespace plat {

struct GfxCommand {
    enum class Kind {
        BeginScene,
        EndScene,
        Clear,                // a = flags, b = colour; viewport = the viewport it cleared
        SetViewport,          // viewport
        SetRenderState,       // a = state, b = value
        SetTextureStageState, // a = stage, b = type, c = value
        SetSamplerState,      // a = sampler, b = type, c = value
        SetTexture,           // a = stage, handle (0 = none)
        SetTransform,         // a = slot, matrix
        SetFVF,               // a = fvf
        SetStreamSource,      // a = stream, handle (0 = none), b = offset, c = stride
        DrawPrimitive,        // a = type, b = start vertex, c = primitive count, handle = stage-0 texture
        Present,
        Reset, // parameters; result
        ValidateDevice,
        SetGammaRamp,
        CreateTexture,       // handle, a = width, b = height
        ReleaseTexture,      // handle
        CreateVertexBuffer,  // handle, a = length
        ReleaseVertexBuffer, // handle
        TextureWritten,      // handle: an unlock that wrote pixels
        VertexBufferWritten, // handle: an unlock
        CaptureBackBuffer,   // result
    };
    Kind kind = Kind::BeginScene;
    uint32_t a = 0, b = 0, c = 0;
    uint32_t handle = 0;
    GfxResult result = D3D_OK;
    Viewport viewport;
    float matrix[16] = {};
    PresentParameters parameters;
    std::vector<Vertex> vertices; // DrawPrimitive: the vertices the primitives use, in order
};

class GraphicsRecorder {
public:
    static GraphicsRecorder& get();

    // Back to the default machine and an empty recording: an 800 x 480 desktop in X8R8G8B8
    // at 60 Hz (so a default configuration maps window pixels one to one onto the screen
    // space), the modes 640x480, 800x480, 800x600, 1024x768, 1280x1024, 1920x1080 in X8R8G8B8
    // and R5G6B5, an 800 x 440 work area, a HAL device with hardware T&L, no scripted failures.
    void reset();

    // ---- The machine.
    // Display modes per format, enumerated in this order.
    std::map<D3DFORMAT, std::vector<DisplayMode>> modes;
    DisplayMode desktop;
    GfxRect workArea;
    bool workAreaKnown = true;
    DeviceCaps caps;
    AdapterIdentifier identifier;
    uint32_t availableTextureMem = 256u << 20;

    // ---- Scripted answers.
    std::string createFailure;              // non-empty: createGraphics fails with it
    GfxResult capsResult = D3D_OK;          // getDeviceCaps
    GfxResult displayModeResult = D3D_OK;   // getAdapterDisplayMode
    GfxResult createDeviceResult = D3D_OK;  // createDevice
    GfxResult createTextureResult = D3D_OK; // every createTexture
    GfxResult createVertexBufferResult = D3D_OK;
    GfxResult lockResult = D3D_OK;           // every texture and vertex-buffer lock
    bool powerOfTwoTextures = false;         // textures grow to powers of two
    std::deque<GfxResult> cooperativeLevels; // testCooperativeLevel answers, then cooperativeLevel
    // The answer while none is queued: a lost device stays lost until a successful reset or a
    // new device sets it back to D3D_OK, as a real device does.
    GfxResult cooperativeLevel = D3D_OK;
    std::deque<GfxResult> resetResults;   // reset answers, then D3D_OK
    std::deque<GfxResult> presentResults; // present answers, then D3D_OK
    GfxResult validateResult = D3D_OK;
    uint32_t validatePasses = 1;
    // Back-buffer contents for the next captures, in order (each width x height of the back
    // buffer, 0xAARRGGBB rows top first). With none queued a capture returns the recorder's
    // back buffer (what the clears drew).
    std::deque<std::vector<uint32_t>> captures;
    bool failCaptures = false; // every capture fails with D3DERR_INVALIDCALL

    // ---- The recording.
    // The commands in order. When kMaxCommands are reached the older half is dropped, so a
    // long headless run of the program does not grow without end.
    static constexpr size_t kMaxCommands = 100000;
    std::vector<GfxCommand> commands;
    int devicesCreated = 0;
    uint32_t createFlags = 0;            // behaviour flags of the last createDevice
    PresentParameters presentParameters; // of the last successful createDevice or reset
    Window* focusWindow = nullptr;
    GammaRamp gammaRamp;
    int gammaRampsSet = 0;
    int liveTextures = 0;
    int liveVertexBuffers = 0;
    // The back buffer: cleared by clear() (inside the viewport only), width x height.
    std::vector<uint32_t> backBuffer;

    // Texture and vertex-buffer contents by handle (handles are unique for the life of the
    // process; 0 means none). Null for a handle never created or already released.
    const std::vector<uint32_t>* texturePixels(uint32_t handle) const;
    const std::vector<uint8_t>* vertexBufferBytes(uint32_t handle) const;
    // The handle of a texture or vertex buffer made by the recording backend, else 0.
    static uint32_t handleOf(const GraphicsTexture* texture);
    static uint32_t handleOf(const GraphicsVertexBuffer* buffer);

    // Commands of one kind, in order.
    std::vector<const GfxCommand*> commandsOf(GfxCommand::Kind kind) const;
    // The device's current state as the commands left it.
    uint32_t renderState(uint32_t state) const;
    uint32_t textureStageState(uint32_t stage, uint32_t type) const;
    uint32_t samplerState(uint32_t sampler, uint32_t type) const;

    // For the recording backend only.
    std::map<uint32_t, std::vector<uint32_t>*> textures_;
    std::map<uint32_t, std::vector<uint8_t>*> vertexBuffers_;
    GraphicsStates states_;

private:
    GraphicsRecorder() { reset(); }
};

} // namespace plat
