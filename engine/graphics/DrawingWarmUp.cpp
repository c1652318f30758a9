#include "graphics/DrawingWarmUp.h"

#include <cstdint>
#include <cstring>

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

// The sizes of the four shapes: both sides powers of two, only the height, only the width,
// neither.
constexpr uint32_t kShapeSides[4][2] = {{1, 1}, {3, 1}, {1, 3}, {3, 3}};
constexpr int kShapes = 4;
// The groups of the frames' pass: per shape, one per batch length and one of the large draws;
// then the untextured draws. The mask pass of a screenshot (a frame that writes a file, never
// one of play) draws the same with textures of the first shape only.
constexpr int kGroupsPerShape = kWarmUpTextures + 1;
constexpr int kGroupsPerPass = kShapes * kGroupsPerShape + 1;
constexpr int kMaskPassGroups = kGroupsPerShape + 1;

// What a step borrows of the device's states, given back when it ends.
class BorrowedStates {
public:
    explicit BorrowedStates(plat::GraphicsDevice& device) : device_(device) {
        using namespace plat;
        for (int i = 0; i < 3; ++i) device.getTransform(kSlots[i], saved_[i]);
        device.getRenderState(D3DRS_ALPHABLENDENABLE, blending_);
        device.getRenderState(D3DRS_TEXTUREFACTOR, factor_);
        device.getTextureStageState(0, D3DTSS_COLOROP, colourOp_);
        device.getTextureStageState(0, D3DTSS_ALPHAOP, alphaOp_);
        device.getViewport(viewport_);
        float identity[16] = {};
        for (int i = 0; i < 4; ++i) identity[i * 5] = 1.0f;
        for (uint32_t slot : kSlots) device.setTransform(slot, identity);
    }
    ~BorrowedStates() {
        using namespace plat;
        device_.setStreamSource(0, nullptr, 0, 0);
        device_.setTexture(0, nullptr);
        device_.setRenderState(D3DRS_ALPHABLENDENABLE, blending_);
        device_.setRenderState(D3DRS_TEXTUREFACTOR, factor_);
        device_.setTextureStageState(0, D3DTSS_COLOROP, colourOp_);
        device_.setTextureStageState(0, D3DTSS_ALPHAOP, alphaOp_);
        for (int i = 0; i < 3; ++i) device_.setTransform(kSlots[i], saved_[i]);
    }
    BorrowedStates(const BorrowedStates&) = delete;
    BorrowedStates& operator=(const BorrowedStates&) = delete;
    // Setting the viewport again draws the pending batch.
    void drawBatch() { device_.setViewport(viewport_); }

private:
    static constexpr uint32_t kSlots[3] = {plat::D3DTS_WORLD, plat::D3DTS_VIEW, plat::D3DTS_PROJECTION};
    plat::GraphicsDevice& device_;
    float saved_[3][16];
    uint32_t blending_ = 1, factor_ = 0, colourOp_ = 0, alphaOp_ = 0;
    plat::Viewport viewport_;
};

} // namespace

DrawingWarmUp::DrawingWarmUp(plat::GraphicsDevice& device) : device_(device) {
    using namespace plat;
    // A small rectangle in a corner and one over the whole viewport, in clip units.
    if (device.createVertexBuffer(8 * sizeof(Vertex), D3DUSAGE_WRITEONLY, D3DFVF_QOVVERTEX, D3DPOOL_MANAGED,
                                  buffer_) != D3D_OK)
        return;
    void* data = nullptr;
    if (buffer_->lock(0, 0, &data, 0) != D3D_OK) return;
    Vertex corners[8];
    rectangle(corners, -1.0f, -1.0f, -0.99f, -0.99f);
    rectangle(corners + 4, -1.0f, -1.0f, 1.0f, 1.0f);
    std::memcpy(data, corners, sizeof corners);
    buffer_->unlock();
    const uint32_t texels[9] = {0x80FFFFFFu, 0x80FFFFFFu, 0x80FFFFFFu, 0x80FFFFFFu, 0x80FFFFFFu,
                                0x80FFFFFFu, 0x80FFFFFFu, 0x80FFFFFFu, 0x80FFFFFFu};
    textures_.resize(size_t(kShapes * kWarmUpTextures));
    for (size_t i = 0; i < textures_.size(); ++i) {
        const uint32_t* sides = kShapeSides[i / kWarmUpTextures];
        if (device.createTexture(sides[0], sides[1], 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, textures_[i]) != D3D_OK)
            return;
        const GfxRect whole{0, 0, int32_t(sides[0]), int32_t(sides[1])};
        textures_[i]->loadFromMemory(whole, texels, sides[0] * 4, whole);
    }
    ready_ = true;
}

DrawingWarmUp::~DrawingWarmUp() = default;

int DrawingWarmUp::groups() const { return ready_ ? kGroupsPerPass + kMaskPassGroups : 0; }

bool DrawingWarmUp::step() {
    if (!done()) drawGroup(next_++);
    return done();
}

void DrawingWarmUp::drawGroup(int group) {
    using namespace plat;
    plat::GraphicsDevice& device = device_;
    BorrowedStates borrowed(device);
    device.setStreamSource(0, buffer_.get(), 0, sizeof(Vertex));
    // The second pass is the mask pass of a screenshot: every texel white with its own opacity
    // (the texture factor's colour selected, its alpha modulated).
    const bool maskPass = group >= kGroupsPerPass;
    device.setRenderState(D3DRS_TEXTUREFACTOR, maskPass ? 0xFFFFFFFFu : 0x80808080u);
    device.setTextureStageState(0, D3DTSS_COLOROP, maskPass ? D3DTOP_SELECTARG2 : D3DTOP_MODULATE);
    device.setTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    const auto small = [&] { device.drawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2); };
    const auto large = [&] { device.drawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2); };

    const int inPass = maskPass ? group - kGroupsPerPass : group;
    if (inPass == (maskPass ? kMaskPassGroups : kGroupsPerPass) - 1) {
        device.setTexture(0, nullptr);
        for (uint32_t blend : {1u, 0u}) {
            device.setRenderState(D3DRS_ALPHABLENDENABLE, blend);
            small();
            borrowed.drawBatch();
            large();
            borrowed.drawBatch();
            device.drawPrimitive(D3DPT_LINESTRIP, 0, 3);
            borrowed.drawBatch();
            device.drawPrimitive(D3DPT_LINELIST, 0, 2);
            borrowed.drawBatch();
        }
        return;
    }
    const auto* shape = &textures_[size_t(inPass / kGroupsPerShape * kWarmUpTextures)];
    const int count = inPass % kGroupsPerShape + 1;
    if (count > kWarmUpTextures) {
        device.setTexture(0, shape[0].get());
        device.setRenderState(D3DRS_ALPHABLENDENABLE, 1);
        large();
        borrowed.drawBatch();
        device.setRenderState(D3DRS_ALPHABLENDENABLE, 0);
        large();
        borrowed.drawBatch();
        return;
    }
    for (bool withOpaque : {false, true}) {
        device.setRenderState(D3DRS_ALPHABLENDENABLE, 1);
        for (int i = 0; i < count; ++i) {
            device.setTexture(0, shape[i].get());
            if (withOpaque && i + 1 == count) device.setRenderState(D3DRS_ALPHABLENDENABLE, 0);
            small();
        }
        borrowed.drawBatch();
    }
    // Small draws that do not blend after a large one that does not (the tiles of a picture
    // over a backdrop): a batch of their own, drawn with blending off.
    device.setRenderState(D3DRS_ALPHABLENDENABLE, 0);
    device.setTexture(0, shape[kWarmUpTextures - 1].get());
    large();
    for (int i = 0; i < count; ++i) {
        device.setTexture(0, shape[i].get());
        small();
    }
    borrowed.drawBatch();
}

void warmUpDrawing(plat::GraphicsDevice& device) {
    DrawingWarmUp warmUp(device);
    while (!warmUp.step()) {
    }
    device.clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
}
