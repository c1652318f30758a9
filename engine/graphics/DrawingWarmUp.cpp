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
// A step draws one part of a group: what a driver compiles once for each (a batch length's
// blended draws, the same with one not blended, the tiles not blended).
constexpr int kPartsPerGroup = 3;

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

int DrawingWarmUp::steps() const { return ready_ ? (kGroupsPerPass + kMaskPassGroups) * kPartsPerGroup : 0; }

bool DrawingWarmUp::step() {
    while (!done()) {
        const int at = next_++;
        if (drawGroup(at / kPartsPerGroup, at % kPartsPerGroup)) break;
    }
    return done();
}

bool DrawingWarmUp::drawGroup(int group, int part) {
    using namespace plat;
    plat::GraphicsDevice& device = device_;
    // The second pass is the mask pass of a screenshot: every texel white with its own opacity
    // (the texture factor's colour selected, its alpha modulated).
    const bool maskPass = group >= kGroupsPerPass;
    const int inPass = maskPass ? group - kGroupsPerPass : group;
    const int count = inPass % kGroupsPerShape + 1;
    const bool untextured = inPass == (maskPass ? kMaskPassGroups : kGroupsPerPass) - 1;
    // The untextured draws and the large ones are a part each.
    if (part > 0 && (untextured || count > kWarmUpTextures)) return false;
    BorrowedStates borrowed(device);
    device.setStreamSource(0, buffer_.get(), 0, sizeof(Vertex));
    device.setRenderState(D3DRS_TEXTUREFACTOR, maskPass ? 0xFFFFFFFFu : 0x80808080u);
    device.setTextureStageState(0, D3DTSS_COLOROP, maskPass ? D3DTOP_SELECTARG2 : D3DTOP_MODULATE);
    device.setTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    const auto small = [&] { device.drawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2); };
    const auto large = [&] { device.drawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2); };
    if (untextured) {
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
        return true;
    }
    const auto* shape = &textures_[size_t(inPass / kGroupsPerShape * kWarmUpTextures)];
    if (count > kWarmUpTextures) {
        device.setTexture(0, shape[0].get());
        device.setRenderState(D3DRS_ALPHABLENDENABLE, 1);
        large();
        borrowed.drawBatch();
        device.setRenderState(D3DRS_ALPHABLENDENABLE, 0);
        large();
        borrowed.drawBatch();
        return true;
    }
    if (part < 2) {
        // Blended draws, the last one not blended in the second part.
        device.setRenderState(D3DRS_ALPHABLENDENABLE, 1);
        for (int i = 0; i < count; ++i) {
            device.setTexture(0, shape[i].get());
            if (part == 1 && i + 1 == count) device.setRenderState(D3DRS_ALPHABLENDENABLE, 0);
            small();
        }
        borrowed.drawBatch();
        return true;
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
    return true;
}

void warmUpDrawing(plat::GraphicsDevice& device) {
    DrawingWarmUp warmUp(device);
    while (!warmUp.step()) {
    }
    device.clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
}
