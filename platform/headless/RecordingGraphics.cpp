// The recording graphics backend: a fake adapter and device that answer from the script of
// plat/GraphicsRecorder.h, record every command with its arguments, keep a CPU copy of each
// texture and vertex buffer, and clear a CPU back buffer so that captures have contents.
#include <algorithm>
#include <cstring>
#include <memory>

#include "plat/Graphics.h"
#include "plat/GraphicsRecorder.h"
#include "plat/detail/TextureLock.h"

namespace plat {

namespace {

uint32_t nextHandle = 1;

GfxResult popOr(std::deque<GfxResult>& queue, GfxResult otherwise) {
    if (queue.empty()) return otherwise;
    const GfxResult result = queue.front();
    queue.pop_front();
    return result;
}

uint32_t roundUpToPowerOfTwo(uint32_t n) {
    uint32_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

GraphicsRecorder& recorder() { return GraphicsRecorder::get(); }

GfxCommand& record(GfxCommand::Kind kind) {
    std::vector<GfxCommand>& commands = recorder().commands;
    // A long headless run keeps only its recent past; tests look at what they just did.
    if (commands.size() >= GraphicsRecorder::kMaxCommands)
        commands.erase(commands.begin(), commands.begin() + GraphicsRecorder::kMaxCommands / 2);
    GfxCommand command;
    command.kind = kind;
    commands.push_back(std::move(command));
    return commands.back();
}

class RecordingTexture : public GraphicsTexture {
public:
    RecordingTexture(uint32_t width, uint32_t height)
        : handle(nextHandle++), width_(width), height_(height), pixels_(size_t(width) * height, 0u) {
        recorder().textures_[handle] = &pixels_;
        ++recorder().liveTextures;
        GfxCommand& c = record(GfxCommand::Kind::CreateTexture);
        c.handle = handle, c.a = width, c.b = height;
    }
    ~RecordingTexture() override {
        recorder().textures_.erase(handle);
        --recorder().liveTextures;
        record(GfxCommand::Kind::ReleaseTexture).handle = handle;
    }

    uint32_t width() const override { return width_; }
    uint32_t height() const override { return height_; }

    GfxResult lockRect(LockedRect& locked, const GfxRect* rect, uint32_t flags) override {
        if (locked_) return D3DERR_INVALIDCALL;
        if (!gfxSucceeded(recorder().lockResult)) return recorder().lockResult;
        GfxRect area;
        const GfxResult result = detail::lockTextureArea(pixels_, width_, height_, rect, locked, area);
        if (result != D3D_OK) return result;
        locked_ = true;
        readOnly_ = (flags & D3DLOCK_READONLY) != 0;
        return D3D_OK;
    }
    GfxResult unlockRect() override {
        if (!locked_) return D3DERR_INVALIDCALL;
        locked_ = false;
        if (!readOnly_) record(GfxCommand::Kind::TextureWritten).handle = handle;
        return D3D_OK;
    }

    const uint32_t handle;

private:
    uint32_t width_, height_;
    std::vector<uint32_t> pixels_;
    bool locked_ = false;
    bool readOnly_ = false;
};

class RecordingVertexBuffer : public GraphicsVertexBuffer {
public:
    explicit RecordingVertexBuffer(uint32_t length) : handle(nextHandle++), bytes_(length, 0) {
        recorder().vertexBuffers_[handle] = &bytes_;
        ++recorder().liveVertexBuffers;
        GfxCommand& c = record(GfxCommand::Kind::CreateVertexBuffer);
        c.handle = handle, c.a = length;
    }
    ~RecordingVertexBuffer() override {
        recorder().vertexBuffers_.erase(handle);
        --recorder().liveVertexBuffers;
        record(GfxCommand::Kind::ReleaseVertexBuffer).handle = handle;
    }

    uint32_t length() const override { return uint32_t(bytes_.size()); }
    GfxResult lock(uint32_t offset, uint32_t size, void** data, uint32_t) override {
        if (locked_ || !data) return D3DERR_INVALIDCALL;
        if (!gfxSucceeded(recorder().lockResult)) return recorder().lockResult;
        if (offset > bytes_.size() || size > bytes_.size() - offset) return D3DERR_INVALIDCALL;
        *data = bytes_.data() + offset;
        locked_ = true;
        return D3D_OK;
    }
    GfxResult unlock() override {
        if (!locked_) return D3DERR_INVALIDCALL;
        locked_ = false;
        record(GfxCommand::Kind::VertexBufferWritten).handle = handle;
        return D3D_OK;
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    const uint32_t handle;

private:
    std::vector<uint8_t> bytes_;
    bool locked_ = false;
};

// What the device holds between calls, by handle, so a released resource is never touched.
class RecordingDevice : public GraphicsDevice {
public:
    explicit RecordingDevice(const PresentParameters& parameters) { applyParameters(parameters); }

    GfxResult testCooperativeLevel() override {
        return popOr(recorder().cooperativeLevels, recorder().cooperativeLevel);
    }

    GfxResult reset(PresentParameters& parameters) override {
        const GfxResult result = popOr(recorder().resetResults, D3D_OK);
        GfxCommand& c = record(GfxCommand::Kind::Reset);
        c.parameters = parameters;
        c.result = result;
        if (gfxSucceeded(result)) {
            recorder().cooperativeLevel = D3D_OK;
            applyParameters(parameters);
            // A reset puts every state back to its default, as Direct3D does.
            recorder().states_.setDefaults();
            texture_ = 0;
            stream_ = 0;
        }
        return result;
    }

    GfxResult present() override {
        const GfxResult result = popOr(recorder().presentResults, D3D_OK);
        record(GfxCommand::Kind::Present).result = result;
        return result;
    }
    GfxResult beginScene() override {
        record(GfxCommand::Kind::BeginScene);
        return D3D_OK;
    }
    GfxResult endScene() override {
        record(GfxCommand::Kind::EndScene);
        return D3D_OK;
    }

    GfxResult clear(uint32_t flags, uint32_t argb, float, uint32_t) override {
        GfxCommand& c = record(GfxCommand::Kind::Clear);
        c.a = flags, c.b = argb, c.viewport = viewport_;
        if (flags & D3DCLEAR_TARGET) {
            std::vector<uint32_t>& buffer = recorder().backBuffer;
            const uint32_t right = std::min(viewport_.X + viewport_.Width, width_);
            const uint32_t bottom = std::min(viewport_.Y + viewport_.Height, height_);
            for (uint32_t y = viewport_.Y; y < bottom; ++y)
                for (uint32_t x = viewport_.X; x < right; ++x) buffer[size_t(y) * width_ + x] = argb;
        }
        return D3D_OK;
    }
    GfxResult setViewport(const Viewport& viewport) override {
        if (viewport.X + viewport.Width > width_ || viewport.Y + viewport.Height > height_) return D3DERR_INVALIDCALL;
        viewport_ = viewport;
        record(GfxCommand::Kind::SetViewport).viewport = viewport;
        return D3D_OK;
    }
    GfxResult getViewport(Viewport& viewport) const override {
        viewport = viewport_;
        return D3D_OK;
    }

    GfxResult setRenderState(uint32_t state, uint32_t value) override {
        if (!recorder().states_.setRender(state, value)) return D3DERR_INVALIDCALL;
        GfxCommand& c = record(GfxCommand::Kind::SetRenderState);
        c.a = state, c.b = value;
        return D3D_OK;
    }
    GfxResult getRenderState(uint32_t state, uint32_t& value) const override {
        if (state >= kRenderStateCount) return D3DERR_INVALIDCALL;
        value = recorder().states_.render[state];
        return D3D_OK;
    }
    GfxResult setTextureStageState(uint32_t stage, uint32_t type, uint32_t value) override {
        if (!recorder().states_.setStage(stage, type, value)) return D3DERR_INVALIDCALL;
        GfxCommand& c = record(GfxCommand::Kind::SetTextureStageState);
        c.a = stage, c.b = type, c.c = value;
        return D3D_OK;
    }
    GfxResult getTextureStageState(uint32_t stage, uint32_t type, uint32_t& value) const override {
        if (stage >= kTextureStageCount || type >= kTextureStageStateCount) return D3DERR_INVALIDCALL;
        value = recorder().states_.stage[stage][type];
        return D3D_OK;
    }
    GfxResult setSamplerState(uint32_t sampler, uint32_t type, uint32_t value) override {
        if (!recorder().states_.setSampler(sampler, type, value)) return D3DERR_INVALIDCALL;
        GfxCommand& c = record(GfxCommand::Kind::SetSamplerState);
        c.a = sampler, c.b = type, c.c = value;
        return D3D_OK;
    }
    GfxResult setTexture(uint32_t stage, GraphicsTexture* texture) override {
        if (stage >= kTextureStageCount) return D3DERR_INVALIDCALL;
        const uint32_t handle = GraphicsRecorder::handleOf(texture);
        if (texture && !handle) return D3DERR_INVALIDCALL;
        if (stage == 0) texture_ = handle;
        GfxCommand& c = record(GfxCommand::Kind::SetTexture);
        c.a = stage, c.handle = handle;
        return D3D_OK;
    }
    GfxResult setTransform(uint32_t slot, const float matrix[16]) override {
        GfxCommand& c = record(GfxCommand::Kind::SetTransform);
        c.a = slot;
        std::memcpy(c.matrix, matrix, sizeof c.matrix);
        std::memcpy(transforms_[slot].m, matrix, sizeof c.matrix);
        return D3D_OK;
    }
    GfxResult getTransform(uint32_t slot, float matrix[16]) const override {
        const auto found = transforms_.find(slot);
        if (found == transforms_.end()) {
            for (int i = 0; i < 16; ++i) matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
        } else {
            std::memcpy(matrix, found->second.m, sizeof found->second.m);
        }
        return D3D_OK;
    }
    GfxResult setFVF(uint32_t fvf) override {
        record(GfxCommand::Kind::SetFVF).a = fvf;
        return D3D_OK;
    }
    GfxResult setStreamSource(uint32_t stream, GraphicsVertexBuffer* buffer, uint32_t offset,
                              uint32_t stride) override {
        const uint32_t handle = GraphicsRecorder::handleOf(buffer);
        if (stream != 0 || (buffer && !handle)) return D3DERR_INVALIDCALL;
        stream_ = handle, streamOffset_ = offset, stride_ = stride;
        GfxCommand& c = record(GfxCommand::Kind::SetStreamSource);
        c.a = stream, c.handle = handle, c.b = offset, c.c = stride;
        return D3D_OK;
    }
    GfxResult drawPrimitive(uint32_t type, uint32_t start, uint32_t count) override {
        uint32_t used = 0;
        switch (type) {
        case D3DPT_POINTLIST:
            used = count;
            break;
        case D3DPT_LINELIST:
            used = count * 2;
            break;
        case D3DPT_LINESTRIP:
            used = count + 1;
            break;
        case D3DPT_TRIANGLELIST:
            used = count * 3;
            break;
        case D3DPT_TRIANGLESTRIP:
        case D3DPT_TRIANGLEFAN:
            used = count + 2;
            break;
        default:
            return D3DERR_INVALIDCALL;
        }
        const std::vector<uint8_t>* bytes = recorder().vertexBufferBytes(stream_);
        if (!bytes || stride_ != sizeof(Vertex) || count == 0) return D3DERR_INVALIDCALL;
        const size_t end = streamOffset_ + (size_t(start) + used) * sizeof(Vertex);
        if (end > bytes->size()) return D3DERR_INVALIDCALL;
        GfxCommand& c = record(GfxCommand::Kind::DrawPrimitive);
        c.a = type, c.b = start, c.c = count, c.handle = texture_;
        c.vertices.resize(used);
        std::memcpy(c.vertices.data(), bytes->data() + streamOffset_ + size_t(start) * sizeof(Vertex),
                    used * sizeof(Vertex));
        return D3D_OK;
    }

    GfxResult validateDevice(uint32_t& passes) override {
        record(GfxCommand::Kind::ValidateDevice).result = recorder().validateResult;
        passes = recorder().validatePasses;
        return recorder().validateResult;
    }
    uint32_t getAvailableTextureMem() const override { return recorder().availableTextureMem; }
    void setGammaRamp(uint32_t, uint32_t, const GammaRamp& ramp) override {
        recorder().gammaRamp = ramp;
        ++recorder().gammaRampsSet;
        record(GfxCommand::Kind::SetGammaRamp);
    }

    GfxResult createTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t, D3DFORMAT format, uint32_t,
                            std::unique_ptr<GraphicsTexture>& texture) override {
        if (!gfxSucceeded(recorder().createTextureResult)) return recorder().createTextureResult;
        if (width == 0 || height == 0 || levels != 1 || format != D3DFMT_A8R8G8B8) return D3DERR_INVALIDCALL;
        if (recorder().powerOfTwoTextures) width = roundUpToPowerOfTwo(width), height = roundUpToPowerOfTwo(height);
        texture = std::make_unique<RecordingTexture>(width, height);
        return D3D_OK;
    }
    GfxResult createVertexBuffer(uint32_t length, uint32_t, uint32_t, uint32_t,
                                 std::unique_ptr<GraphicsVertexBuffer>& buffer) override {
        if (!gfxSucceeded(recorder().createVertexBufferResult)) return recorder().createVertexBufferResult;
        if (length == 0) return D3DERR_INVALIDCALL;
        buffer = std::make_unique<RecordingVertexBuffer>(length);
        return D3D_OK;
    }

    GfxResult captureBackBuffer(std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height) override {
        pixels.clear();
        GfxCommand& c = record(GfxCommand::Kind::CaptureBackBuffer);
        if (recorder().failCaptures) return c.result = D3DERR_INVALIDCALL;
        width = width_, height = height_;
        if (!recorder().captures.empty()) {
            pixels = std::move(recorder().captures.front());
            recorder().captures.pop_front();
            if (pixels.size() != size_t(width_) * height_) {
                pixels.clear();
                return c.result = D3DERR_INVALIDCALL;
            }
        } else {
            pixels = recorder().backBuffer;
        }
        for (uint32_t& pixel : pixels) pixel |= 0xFF000000u;
        return D3D_OK;
    }

private:
    struct Matrix {
        float m[16];
    };

    void applyParameters(const PresentParameters& parameters) {
        width_ = parameters.BackBufferWidth;
        height_ = parameters.BackBufferHeight;
        recorder().presentParameters = parameters;
        recorder().backBuffer.assign(size_t(width_) * height_, 0xFF000000u);
        viewport_ = Viewport{0, 0, width_, height_, 0.0f, 1.0f};
    }

    uint32_t width_ = 0, height_ = 0;
    Viewport viewport_;
    uint32_t texture_ = 0;
    uint32_t stream_ = 0, streamOffset_ = 0, stride_ = 0;
    std::map<uint32_t, Matrix> transforms_;
};

class RecordingGraphics : public Graphics {
public:
    GfxResult getDeviceCaps(uint32_t adapter, uint32_t, DeviceCaps& caps) override {
        if (adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
        if (gfxSucceeded(recorder().capsResult)) caps = recorder().caps;
        return recorder().capsResult;
    }
    GfxResult getAdapterIdentifier(uint32_t adapter, uint32_t, AdapterIdentifier& identifier) override {
        if (adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
        identifier = recorder().identifier;
        return D3D_OK;
    }
    uint32_t getAdapterModeCount(uint32_t adapter, D3DFORMAT format) override {
        const auto found = recorder().modes.find(format);
        return adapter != D3DADAPTER_DEFAULT || found == recorder().modes.end() ? 0 : uint32_t(found->second.size());
    }
    GfxResult enumAdapterModes(uint32_t adapter, D3DFORMAT format, uint32_t index, DisplayMode& mode) override {
        const auto found = recorder().modes.find(format);
        if (adapter != D3DADAPTER_DEFAULT || found == recorder().modes.end() || index >= found->second.size())
            return D3DERR_INVALIDCALL;
        mode = found->second[index];
        return D3D_OK;
    }
    GfxResult getAdapterDisplayMode(uint32_t adapter, DisplayMode& mode) override {
        if (adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
        if (gfxSucceeded(recorder().displayModeResult)) mode = recorder().desktop;
        return recorder().displayModeResult;
    }
    bool getWorkArea(GfxRect& area) override {
        if (!recorder().workAreaKnown) return false;
        area = recorder().workArea;
        return true;
    }
    GfxResult createDevice(uint32_t adapter, uint32_t, Window* focusWindow, uint32_t behaviourFlags,
                           PresentParameters& parameters, std::unique_ptr<GraphicsDevice>& device) override {
        if (adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
        if (!gfxSucceeded(recorder().createDeviceResult)) return recorder().createDeviceResult;
        if (parameters.BackBufferWidth == 0 || parameters.BackBufferHeight == 0) return D3DERR_INVALIDCALL;
        recorder().states_.setDefaults();
        recorder().cooperativeLevel = D3D_OK;
        recorder().focusWindow = focusWindow;
        recorder().createFlags = behaviourFlags;
        ++recorder().devicesCreated;
        device = std::make_unique<RecordingDevice>(parameters);
        return D3D_OK;
    }
};

} // namespace

GraphicsRecorder& GraphicsRecorder::get() {
    static GraphicsRecorder instance;
    return instance;
}

void GraphicsRecorder::reset() {
    modes.clear();
    for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}) {
        for (auto [w, h] :
             {std::pair{640u, 480u}, {800u, 480u}, {800u, 600u}, {1024u, 768u}, {1280u, 1024u}, {1920u, 1080u}})
            modes[format].push_back(DisplayMode{w, h, 60, format});
    }
    desktop = DisplayMode{800, 480, 60, D3DFMT_X8R8G8B8};
    workArea = GfxRect{0, 0, 800, 440};
    workAreaKnown = true;
    caps = DeviceCaps{};
    caps.DeviceType = D3DDEVTYPE_HAL;
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_HWRASTERIZATION;
    caps.MaxTextureWidth = caps.MaxTextureHeight = 4096;
    caps.MaxTextureBlendStages = caps.MaxSimultaneousTextures = 1;
    identifier = AdapterIdentifier{};
    std::strcpy(identifier.Driver, "recording");
    std::strcpy(identifier.Description, "Recording graphics device");
    availableTextureMem = 256u << 20;
    createFailure.clear();
    capsResult = displayModeResult = createDeviceResult = D3D_OK;
    createTextureResult = createVertexBufferResult = lockResult = D3D_OK;
    powerOfTwoTextures = false;
    cooperativeLevels.clear();
    cooperativeLevel = D3D_OK;
    resetResults.clear();
    presentResults.clear();
    validateResult = D3D_OK;
    validatePasses = 1;
    captures.clear();
    failCaptures = false;
    commands.clear();
    devicesCreated = 0;
    createFlags = 0;
    presentParameters = PresentParameters{};
    focusWindow = nullptr;
    gammaRamp = GammaRamp{};
    gammaRampsSet = 0;
    backBuffer.clear();
    states_.setDefaults();
    // Live resources keep their entries (and the counts) until they are destroyed.
}

const std::vector<uint32_t>* GraphicsRecorder::texturePixels(uint32_t handle) const {
    const auto found = textures_.find(handle);
    return found == textures_.end() ? nullptr : found->second;
}

const std::vector<uint8_t>* GraphicsRecorder::vertexBufferBytes(uint32_t handle) const {
    const auto found = vertexBuffers_.find(handle);
    return found == vertexBuffers_.end() ? nullptr : found->second;
}

uint32_t GraphicsRecorder::handleOf(const GraphicsTexture* texture) {
    const auto* recording = dynamic_cast<const RecordingTexture*>(texture);
    return recording ? recording->handle : 0;
}

uint32_t GraphicsRecorder::handleOf(const GraphicsVertexBuffer* buffer) {
    const auto* recording = dynamic_cast<const RecordingVertexBuffer*>(buffer);
    return recording ? recording->handle : 0;
}

std::vector<const GfxCommand*> GraphicsRecorder::commandsOf(GfxCommand::Kind kind) const {
    std::vector<const GfxCommand*> found;
    for (const GfxCommand& command : commands)
        if (command.kind == kind) found.push_back(&command);
    return found;
}

uint32_t GraphicsRecorder::renderState(uint32_t state) const {
    return state < kRenderStateCount ? states_.render[state] : 0;
}
uint32_t GraphicsRecorder::textureStageState(uint32_t stage, uint32_t type) const {
    return stage < kTextureStageCount && type < kTextureStageStateCount ? states_.stage[stage][type] : 0;
}
uint32_t GraphicsRecorder::samplerState(uint32_t sampler, uint32_t type) const {
    return sampler < kTextureStageCount && type < kSamplerStateCount ? states_.sampler[sampler][type] : 0;
}

std::unique_ptr<Graphics> createRecordingGraphics(std::string& error) {
    if (!recorder().createFailure.empty()) {
        error = recorder().createFailure;
        return nullptr;
    }
    return std::make_unique<RecordingGraphics>();
}

} // namespace plat
