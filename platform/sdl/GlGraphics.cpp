// The OpenGL backend of the graphics facade, in the SDL window's GL 3.3 core context. The
// back buffer is the window's own when a window on a real display has exactly the requested
// size; otherwise (full screen, a window of another size, no display) it is an offscreen
// framebuffer of that size, which present() copies scaled to the window. Drawing
// emulates Direct3D 9's fixed pipeline for texture stage 0: half-pixel rule, BGRA vertex
// colours, z in [0, 1], the "no texture" rule, alpha test, blending, culling, viewport-limited
// clears, and opaque captures.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "BareX11FullScreen.h"
#include "GlFunctions.h"
#include "GlUploadThread.h"
#include "LeakCheckPause.h"
#include "SdlWindow.h"
#include "X11DisplayLoss.h"
#include "ZeroPixels.h"
#include "plat/Graphics.h"
#include "plat/GraphicsStates.h"
#include "plat/ShutdownSignals.h"
#include "plat/detail/RetracePacer.h"
#include "plat/detail/TextureLock.h"
#include "plat/testing/WindowProbe.h"

namespace plat {

namespace {

using detail::GlFunctions;

class GlTexture;

// What textures and buffers share with their device: the entry points and whether the
// context still exists, so a resource destroyed after its device touches no GL.
struct GlShared {
    GlFunctions gl;
    bool alive = true;
    // The textures made since the last presentation that the driver holds no storage of yet.
    std::vector<GlTexture*> withoutStorage;
    GraphicsTexture* boundTexture = nullptr;
    GraphicsVertexBuffer* boundStream = nullptr;
    // The textures the pending batch reads, one texture unit each.
    std::vector<GraphicsTexture*> batchTextures;
    bool inBatch(const GraphicsTexture* texture) const {
        return std::find(batchTextures.begin(), batchTextures.end(), texture) != batchTextures.end();
    }
    // Draws the device's pending batch, which may read the bound texture (null: no device).
    std::function<void()> flushPending;
    // Makes large textures' storage on a thread of its own; null where no second context
    // exists, or once the device is gone.
    std::unique_ptr<detail::GlUploadThread> uploads;
    // What large textures without storage hold on this side (see GlTexture), in bytes.
    size_t gatheredBytes = 0;
    // Transparent black, which a new texture starts from (the game thread's).
    detail::ZeroPixels zeros;
};

// Draws are batched: each vertex carries the index of its draw, whose record (the world *
// view * projection matrix as four texels, read as columns like a row-major matrix handed
// to a uniform, then the texture factor, then the draw's own switches: whether it is drawn
// without blending, and which of the batch's texture units it reads) lies in a buffer
// texture. So neighbours that differ in transform, tint, blending or texture share one draw.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 texCoord;
layout(location = 3) in int drawIndex;
uniform samplerBuffer draws;
uniform vec2 pixelShift;  // the half-pixel offset in clip units (x right, y up)
out vec4 diffuse;
out vec2 uv;
out vec4 factor;
flat out float opaque;
flat out int slot;
void main() {
    int base = drawIndex * 6;
    mat4 transform = mat4(texelFetch(draws, base), texelFetch(draws, base + 1), texelFetch(draws, base + 2),
                          texelFetch(draws, base + 3));
    vec4 p = transform * vec4(position, 1.0);
    // Direct3D samples pixel centres at whole coordinates, GL half a pixel further on.
    p.xy += pixelShift * p.w;
    // Direct3D's depth range is [0, w], GL's [-w, w].
    p.z = 2.0 * p.z - p.w;
    gl_Position = p;
    diffuse = colour;
    uv = texCoord;
    factor = texelFetch(draws, base + 4);
    vec4 own = texelFetch(draws, base + 5);
    opaque = own.x;
    slot = int(own.y);
}
)";

// The fixed pipeline's texture stage 0, as what decides a fragment program: the effective
// colour and alpha operations with their arguments, the alpha test's function, and the number
// of texture units the batch reads.
struct StageKey {
    uint32_t colourOp, colourArg1, colourArg2, alphaOp, alphaArg1, alphaArg2, alphaFunc;
    uint32_t textures = 1;
    bool opaqueDraws = false; // some draw of the batch is drawn without blending
    bool operator<(const StageKey& other) const {
        return std::tie(colourOp, colourArg1, colourArg2, alphaOp, alphaArg1, alphaArg2, alphaFunc, textures,
                        opaqueDraws) < std::tie(other.colourOp, other.colourArg1, other.colourArg2, other.alphaOp,
                                                other.alphaArg1, other.alphaArg2, other.alphaFunc, other.textures,
                                                other.opaqueDraws);
    }
};

// D3DTA_*: the source (texture, texture factor, else the vertex colour), then complement,
// then alpha replicate.
std::string argumentCode(uint32_t a) {
    const uint32_t which = a & D3DTA_SELECTMASK;
    std::string v = which == D3DTA_TEXTURE ? "tex" : which == D3DTA_TFACTOR ? "factor" : "diffuse";
    if (a & D3DTA_COMPLEMENT) v = "(vec4(1.0) - " + v + ")";
    if (a & D3DTA_ALPHAREPLICATE) v = "vec4(" + v + ".a)";
    return v;
}

// D3DTOP_*; an operation outside the table selects argument 1.
std::string combineCode(uint32_t op, uint32_t arg1, uint32_t arg2) {
    const std::string a1 = argumentCode(arg1), a2 = argumentCode(arg2);
    switch (op) {
    case D3DTOP_DISABLE:
        return "diffuse";
    case D3DTOP_SELECTARG2:
        return a2;
    case D3DTOP_MODULATE:
        return "(" + a1 + " * " + a2 + ")";
    case D3DTOP_MODULATE2X:
        return "(2.0 * " + a1 + " * " + a2 + ")";
    case D3DTOP_MODULATE4X:
        return "(4.0 * " + a1 + " * " + a2 + ")";
    case D3DTOP_ADD:
        return "(" + a1 + " + " + a2 + ")";
    case D3DTOP_ADDSIGNED:
        return "(" + a1 + " + " + a2 + " - 0.5)";
    case D3DTOP_ADDSIGNED2X:
        return "(2.0 * (" + a1 + " + " + a2 + " - 0.5))";
    case D3DTOP_SUBTRACT:
        return "(" + a1 + " - " + a2 + ")";
    case D3DTOP_ADDSMOOTH:
        return "(" + a1 + " + " + a2 + " - " + a1 + " * " + a2 + ")";
    case D3DTOP_BLENDDIFFUSEALPHA:
        return "mix(" + a2 + ", " + a1 + ", diffuse.a)";
    case D3DTOP_BLENDTEXTUREALPHA:
        return "mix(" + a2 + ", " + a1 + ", tex.a)";
    case D3DTOP_BLENDFACTORALPHA:
        return "mix(" + a2 + ", " + a1 + ", factor.a)";
    default:
        return a1;
    }
}

// Whether an operation's result stays in [0, 1] when its arguments do (every argument does:
// colours, texels and their complements), so that clamping it changes nothing.
bool staysInRange(uint32_t op) {
    return op == D3DTOP_DISABLE || op == D3DTOP_SELECTARG1 || op == D3DTOP_SELECTARG2 || op == D3DTOP_MODULATE;
}

// A fragment program made for one stage set-up, so that a fragment does only the work of
// the operations in use: the rasteriser may run shaders on the processor, where branches
// on the set-up and clamps that cannot change anything show in every sprite's time.
// dynamicIndex: the driver indexes sampler arrays by values that are the same for a whole
// draw (GL_ARB_gpu_shader5).
std::string fragmentShader(const StageKey& key, bool dynamicIndex) {
    const int textureSlots = int(key.textures);
    const std::string colour = combineCode(key.colourOp, key.colourArg1, key.colourArg2);
    const std::string alpha = combineCode(key.alphaOp, key.alphaArg1, key.alphaArg2);
    const bool indexed = dynamicIndex && textureSlots > 1;
    std::string code = std::string("#version 330 core\n") +
                       (indexed ? "#extension GL_ARB_gpu_shader5 : require\n" : "") +
                       "in vec4 diffuse;\n"
                       "in vec2 uv;\n"
                       "in vec4 factor;\n"
                       "uniform sampler2D pictures[" +
                       std::to_string(textureSlots) +
                       "];\n"
                       "uniform int alphaRef;\n"
                       "out vec4 result;\n";
    if (key.opaqueDraws) code += "flat in float opaque;\n";
    if (textureSlots > 1) code += "flat in int slot;\n";
    // The draw's texture unit indexes the samplers where the driver allows it: a rasteriser on
    // the processor then samples one texture per fragment. GLSL 3.30 alone indexes sampler
    // arrays by constants only: one branch per texture unit, each of which costs every fragment
    // there, so a batch of one texture has none.
    code += "vec4 picture() {\n";
    if (indexed) {
        code += "    return texture(pictures[slot], uv);\n}\n";
    } else {
        for (int i = 0; i + 1 < textureSlots; ++i)
            code +=
                "    if (slot == " + std::to_string(i) + ") return texture(pictures[" + std::to_string(i) + "], uv);\n";
        code += "    return texture(pictures[" + std::to_string(textureSlots - 1) + "], uv);\n}\n";
    }
    code += "void main() {\n";
    if ((colour + alpha).find("tex") != std::string::npos) code += "    vec4 tex = picture();\n";
    code += staysInRange(key.colourOp) ? "    vec3 rgb = " + colour + ".rgb;\n"
                                       : "    vec3 rgb = clamp(" + colour + ".rgb, 0.0, 1.0);\n";
    code += staysInRange(key.alphaOp) ? "    float a = " + alpha + ".a;\n"
                                      : "    float a = clamp(" + alpha + ".a, 0.0, 1.0);\n";
    static const char* const kCompare[] = {"", "false", "<", "==", "<=", ">", "!=", ">="};
    if (key.alphaFunc == D3DCMP_NEVER)
        code += "    discard;\n";
    else if (key.alphaFunc > D3DCMP_NEVER && key.alphaFunc < D3DCMP_ALWAYS)
        code += std::string("    if (!(int(a * 255.0 + 0.5) ") + kCompare[key.alphaFunc] + " alphaRef)) discard;\n";
    // A draw without blending inside a batch blended by source alpha replaces what is below.
    if (key.opaqueDraws) code += "    if (opaque > 0.5) a = 1.0;\n";
    code += "    result = vec4(rgb, a);\n}\n";
    return code;
}

GLenum blendFactor(uint32_t blend) {
    switch (blend) {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_ONE:
        return GL_ONE;
    case D3DBLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    default:
        return GL_ONE;
    }
}

GLint addressMode(uint32_t mode) {
    switch (mode) {
    case D3DTADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

// Row-vector product a * b of two row-major matrices.
void multiply(const float a[16], const float b[16], float out[16]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a[r * 4 + k] * b[k * 4 + c];
            out[r * 4 + c] = sum;
        }
}

void identity(float m[16]) {
    for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0f : 0.0f;
}

// What large textures without storage may hold on this side together (see GlTexture), and the
// upload thread's staging memory that holds it: a frame of play gathers far less, so only a
// loading that gathers this much between two presentations meets a full staging.
constexpr size_t kMostGatheredBytes = size_t(16) << 20;

void makeAllStorageAhead(GlShared& shared);

// A texture lives on the driver's side: locks hand out a copy of the locked rectangle made for
// the lock and dropped at unlock, and loadFromMemory uploads straight from the caller's pixels,
// so that no texture is held twice by this side for longer than a frame.
//
// The driver's storage is made by the first thing that needs it, at the latest when the frame
// the texture was made in is presented (so that a texture made ahead of its first use costs
// the frame that made it, not the one that first fills or draws it). A new texture is
// transparent black; when its first upload covers it whole, the storage is made with those
// pixels in one step instead of being made transparent black and then written over. A large
// texture's uploads before its storage exists are gathered on this side instead (into a buffer
// the upload thread hands out), and its storage is made from them on that thread as the frame
// is presented; drawn or read before, it is made at once.
class GlTexture : public GraphicsTexture {
public:
    GlTexture(std::shared_ptr<GlShared> shared, uint32_t width, uint32_t height)
        : shared_(std::move(shared)), width_(width), height_(height) {
        const GlFunctions& gl = shared_->gl;
        const LeakCheckPause driverObjects;
        gl.GenTextures(1, &name);
        gl.BindTexture(GL_TEXTURE_2D, name);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        shared_->withoutStorage.push_back(this);
    }
    ~GlTexture() override {
        // Draws waiting in the batch read this texture: they happen before it goes.
        if (shared_->inBatch(this) && shared_->flushPending) shared_->flushPending();
        if (!stored_) std::erase(shared_->withoutStorage, this);
        if (shared_->boundTexture == this) shared_->boundTexture = nullptr;
        dropGathered();
        settle();
        if (shared_->alive) shared_->gl.DeleteTextures(1, &name);
    }

    uint32_t width() const override { return width_; }
    uint32_t height() const override { return height_; }

    // The lock reads the rectangle back from the driver: locks are rare (the engine fills its
    // textures through loadFromMemory).
    GfxResult lockRect(LockedRect& locked, const GfxRect* rect, uint32_t flags) override {
        if (locked_) return D3DERR_INVALIDCALL;
        GfxRect area;
        if (!detail::lockedArea(width_, height_, rect, area)) return D3DERR_INVALIDCALL;
        const uint32_t w = uint32_t(area.right - area.left), h = uint32_t(area.bottom - area.top);
        staging_.assign(size_t(w) * h, 0u);
        // A texture without storage is still transparent black, or what was gathered for it.
        settle();
        if (first_) {
            for (uint32_t y = 0; y < h; ++y)
                std::memcpy(staging_.data() + size_t(y) * w,
                            first_.pixels() + size_t(area.top + y) * width_ + area.left, w * sizeof(uint32_t));
        } else if (shared_->alive && stored_) {
            const GlFunctions& gl = shared_->gl;
            const LeakCheckPause driverRead;
            std::vector<uint32_t> whole(size_t(width_) * height_);
            gl.BindTexture(GL_TEXTURE_2D, name);
            gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
            gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
            gl.GetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, whole.data());
            for (uint32_t y = 0; y < h; ++y)
                std::memcpy(staging_.data() + size_t(y) * w, whole.data() + size_t(area.top + y) * width_ + area.left,
                            w * sizeof(uint32_t));
        }
        locked.Pitch = int32_t(w * 4);
        locked.pBits = staging_.data();
        lockedArea_ = area;
        locked_ = true;
        readOnly_ = (flags & D3DLOCK_READONLY) != 0;
        noOverwrite_ = (flags & D3DLOCK_NOOVERWRITE) != 0;
        return D3D_OK;
    }

    GfxResult unlockRect() override {
        if (!locked_) return D3DERR_INVALIDCALL;
        locked_ = false;
        std::vector<uint32_t> pixels;
        pixels.swap(staging_);
        if (readOnly_) return D3D_OK;
        const GfxRect& a = lockedArea_;
        upload(a, pixels.data(), uint32_t(a.right - a.left), noOverwrite_);
        return D3D_OK;
    }

    // The texture's name for drawing, its storage made first if nothing made it yet.
    GLuint drawnName() {
        if (!stored_ && shared_->alive) {
            const LeakCheckPause driverObjects;
            shared_->gl.BindTexture(GL_TEXTURE_2D, name);
            if (first_) {
                makeStorage(first_.pixels(), width_);
                dropGathered();
            } else {
                makeStorage(nullptr);
            }
        }
        settle();
        return name;
    }

    // Makes the storage as the frame the texture was made in is presented: a large texture's
    // on the upload thread, from what was gathered for it.
    void makeStorageAhead() {
        if (stored_ || !shared_->alive) return;
        if (!gathers()) {
            drawnName();
            return;
        }
        shared_->gatheredBytes -= first_ ? size_t(width_) * height_ * sizeof(uint32_t) : 0;
        made_ = shared_->uploads->makeStorage(name, width_, height_, std::move(first_));
        first_ = {};
        stored_ = true;
        std::erase(shared_->withoutStorage, this);
    }

    GLuint name = 0;

protected:
    GfxResult copyFromMemory(const GfxRect& destRect, const uint32_t* source, uint32_t sourcePitch,
                             const GfxRect& sourceRect, uint32_t lockFlags) override {
        if (locked_) return D3DERR_INVALIDCALL;
        // Rows whose pitch is not a whole number of pixels go through a lock.
        if (sourcePitch % 4 != 0)
            return GraphicsTexture::copyFromMemory(destRect, source, sourcePitch, sourceRect, lockFlags);
        const uint32_t rowLength = sourcePitch / 4;
        upload(destRect, source + size_t(sourceRect.top) * rowLength + size_t(sourceRect.left), rowLength,
               (lockFlags & D3DLOCK_NOOVERWRITE) != 0);
        return D3D_OK;
    }

private:
    // Uploads the pixels of `area` (rows rowLength pixels apart). Draws waiting in the batch
    // show the contents from before, unless none of them reads what is written (noOverwrite).
    void upload(const GfxRect& area, const uint32_t* pixels, uint32_t rowLength, bool noOverwrite) {
        if (!shared_->alive) return;
        if (!noOverwrite && shared_->inBatch(this) && shared_->flushPending) shared_->flushPending();
        if (!stored_ && gathers()) {
            gather(area, pixels, rowLength);
            return;
        }
        settle();
        const GlFunctions& gl = shared_->gl;
        const LeakCheckPause driverUpload;
        gl.BindTexture(GL_TEXTURE_2D, name);
        if (!stored_ && area.left == 0 && area.top == 0 && uint32_t(area.right) == width_ &&
            uint32_t(area.bottom) == height_) {
            makeStorage(pixels, rowLength);
            return;
        }
        if (!stored_) makeStorage(nullptr);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl.PixelStorei(GL_UNPACK_ROW_LENGTH, GLint(rowLength));
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, area.left, area.top, area.right - area.left, area.bottom - area.top, GL_BGRA,
                         GL_UNSIGNED_BYTE, pixels);
        gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }

    // Whether the texture's storage is made on the upload thread.
    bool gathers() const {
        return shared_->uploads && uint64_t(width_) * height_ >= detail::GlUploadThread::kThreadedPixels;
    }

    // Writes the pixels of `area` (rows rowLength pixels apart) into what is gathered for the
    // texture, which starts transparent black.
    void gather(const GfxRect& area, const uint32_t* pixels, uint32_t rowLength) {
        const size_t count = size_t(width_) * height_;
        if (!first_) {
            first_ = shared_->uploads->take(count);
            if (area.left != 0 || area.top != 0 || uint32_t(area.right) != width_ || uint32_t(area.bottom) != height_)
                std::memset(first_.pixels(), 0, count * sizeof(uint32_t));
            shared_->gatheredBytes += count * sizeof(uint32_t);
        }
        const size_t w = size_t(area.right - area.left);
        for (int32_t y = area.top; y < area.bottom; ++y)
            std::memcpy(first_.pixels() + size_t(y) * width_ + size_t(area.left),
                        pixels + size_t(y - area.top) * rowLength, w * sizeof(uint32_t));
        // Many made between two presentations (a loading that presents nothing) go ahead at once.
        if (shared_->gatheredBytes > kMostGatheredBytes) makeAllStorageAhead(*shared_);
    }

    void dropGathered() {
        if (!first_) return;
        shared_->gatheredBytes -= size_t(width_) * height_ * sizeof(uint32_t);
        first_ = {};
    }

    // Makes the driver's storage of the bound texture from the whole texture's pixels (rows
    // rowLength pixels apart), or transparent black when `pixels` is null.
    void makeStorage(const uint32_t* pixels, uint32_t rowLength = 0) {
        const GlFunctions& gl = shared_->gl;
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl.PixelStorei(GL_UNPACK_ROW_LENGTH, pixels ? GLint(rowLength) : 0);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(width_), GLsizei(height_), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                      pixels ? pixels : shared_->zeros.get(size_t(width_) * height_));
        gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        stored_ = true;
        std::erase(shared_->withoutStorage, this);
    }

    // Waits for the storage the upload thread is making, if any: the texture is drawn, read or
    // written only once it is made.
    void settle() {
        if (!made_) return;
        if (shared_->uploads) shared_->uploads->finish(made_);
        made_ = 0;
    }

    std::shared_ptr<GlShared> shared_;
    uint32_t width_, height_;
    uint64_t made_ = 0; // the upload thread's ticket for this texture's storage, until it is made
    detail::GlUploadThread::Buffer first_; // what is gathered for a large texture without storage
    std::vector<uint32_t> staging_; // the locked rectangle while a lock lasts
    GfxRect lockedArea_;
    bool stored_ = false; // whether the driver holds the texture's storage yet
    bool locked_ = false;
    bool readOnly_ = false;
    bool noOverwrite_ = false;
};

// Makes the storage of every texture that has none yet, as a frame is presented.
void makeAllStorageAhead(GlShared& shared) {
    // Copied first: making a texture's storage takes it off the list.
    const std::vector<GlTexture*> withoutStorage = shared.withoutStorage;
    for (GlTexture* texture : withoutStorage) texture->makeStorageAhead();
}

// A vertex buffer is the bytes the batches copy their vertices from: the driver never draws
// from it, so it has no buffer object of its own there.
class GlVertexBuffer : public GraphicsVertexBuffer {
public:
    GlVertexBuffer(std::shared_ptr<GlShared> shared, uint32_t length) : shared_(std::move(shared)), bytes_(length, 0) {}
    ~GlVertexBuffer() override {
        if (shared_->boundStream == this) shared_->boundStream = nullptr;
    }

    uint32_t length() const override { return uint32_t(bytes_.size()); }
    // The contents as drawn (what the last unlock left), which the batches copy from.
    const uint8_t* contents() const { return bytes_.data(); }
    GfxResult lock(uint32_t offset, uint32_t size, void** data, uint32_t) override {
        if (locked_ || !data || offset > bytes_.size()) return D3DERR_INVALIDCALL;
        if (size == 0) size = uint32_t(bytes_.size()) - offset;
        if (size > bytes_.size() - offset) return D3DERR_INVALIDCALL;
        *data = bytes_.data() + offset;
        locked_ = true;
        return D3D_OK;
    }
    GfxResult unlock() override {
        if (!locked_) return D3DERR_INVALIDCALL;
        locked_ = false;
        return D3D_OK;
    }

private:
    std::shared_ptr<GlShared> shared_;
    std::vector<uint8_t> bytes_;
    bool locked_ = false;
};

// A vertex as the batch holds it: the facade's vertex and the index of its draw record.
struct BatchVertex {
    Vertex vertex;
    uint32_t draw;
};
struct DrawRecord {
    float transform[16]; // world * view * projection, row-major
    float factor[4];     // the texture factor as red, green, blue, alpha
    float own[4];        // 1 when drawn without blending; the texture unit of the batch; unused
};
struct Program {
    GLuint name = 0;
    GLint pixelShift = -1, alphaRef = -1;
};

class GlDevice : public GraphicsDevice {
public:
    GlDevice(SdlWindow& window, std::shared_ptr<GlShared> shared) : window_(window), shared_(std::move(shared)) {
        for (float* m : {world_, view_, projection_}) identity(m);
    }

    ~GlDevice() override {
        const GlFunctions& gl = shared_->gl;
        shared_->flushPending = nullptr; // what was never presented is dropped
        shared_->uploads.reset();        // makes what it was given, while the textures' context lives
        for (auto& entry : programs_) gl.DeleteProgram(entry.second.name);
        if (vertexShader_) gl.DeleteShader(vertexShader_);
        if (sampler_) gl.DeleteSamplers(1, &sampler_);
        if (vertexArray_) gl.DeleteVertexArrays(1, &vertexArray_);
        for (GLuint buffer : {batchBuffer_, indexBuffer_, drawBuffer_})
            if (buffer) gl.DeleteBuffers(1, &buffer);
        for (GLuint texture : {whiteTexture_, drawTexture_})
            if (texture) gl.DeleteTextures(1, &texture);
        releaseBackBuffer();
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        if (fullScreen_) SDL_SetWindowFullscreen(window_.handle(), 0);
        shared_->alive = false;
    }

    // Compiles the pipeline and applies the first parameters; false with the reason on failure.
    bool start(PresentParameters& parameters, std::string& error) {
        const GlFunctions& gl = shared_->gl;
        const LeakCheckPause driverSetUp; // the driver keeps what it compiles for the process
        // The batch's texture units, and one more for the draw records (GL 3.3 has 16).
        GLint units = 0;
        gl.GetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
        unitLimit_ = std::clamp(int(units) - 1, 1, kMaxTextureSlots);
        GLint extensions = 0;
        gl.GetIntegerv(GL_NUM_EXTENSIONS, &extensions);
        for (GLint i = 0; i < extensions; ++i) {
            const auto* extension = reinterpret_cast<const char*>(gl.GetStringi(GL_EXTENSIONS, GLuint(i)));
            if (extension && std::strcmp(extension, "GL_ARB_gpu_shader5") == 0) dynamicSamplerIndex_ = true;
        }
        textureSlots_ = unitLimit_;
        vertexShader_ = compile(GL_VERTEX_SHADER, kVertexShader, error);
        // The stage set-up every device starts with, so that a broken driver shows at once.
        if (!vertexShader_ || !program(StageKey{D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_SELECTARG1,
                                                D3DTA_TEXTURE, D3DTA_CURRENT, D3DCMP_ALWAYS},
                                       error))
            return false;
        gl.GenVertexArrays(1, &vertexArray_);
        gl.BindVertexArray(vertexArray_);
        gl.GenBuffers(1, &batchBuffer_);
        gl.GenBuffers(1, &indexBuffer_);
        gl.GenBuffers(1, &drawBuffer_);
        gl.BindBuffer(GL_ARRAY_BUFFER, batchBuffer_);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        for (GLuint i = 0; i < 4; ++i) gl.EnableVertexAttribArray(i);
        const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), at(0));
        // Direct3D colours are stored B, G, R, A; GL_BGRA reads them in that order.
        gl.VertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex), at(12));
        gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), at(16));
        gl.VertexAttribIPointer(3, 1, GL_UNSIGNED_INT, sizeof(BatchVertex), at(24));
        GLint texels = 0;
        gl.GetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &texels);
        drawLimit_ = std::max<size_t>(size_t(texels) / (sizeof(DrawRecord) / 16), 1);
        gl.PrimitiveRestartIndex(kRestart);
        gl.Enable(GL_PRIMITIVE_RESTART);
        gl.ProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
        gl.GenTextures(1, &drawTexture_);
        gl.GenSamplers(1, &sampler_);
        for (int unit = 0; unit < unitLimit_; ++unit) gl.BindSampler(GLuint(unit), sampler_);
        // A texture unit with no texture reads opaque white rather than an undefined value.
        gl.ActiveTexture(GL_TEXTURE0);
        gl.GenTextures(1, &whiteTexture_);
        gl.BindTexture(GL_TEXTURE_2D, whiteTexture_);
        const uint32_t white = 0xFFFFFFFFu;
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
        const GfxResult result = applyParameters(parameters);
        if (!gfxSucceeded(result)) {
            error = "The back buffer could not be created.";
            return false;
        }
        shared_->flushPending = [this] { flush(); };
        return true;
    }

    bool drawsIntoWindow() const { return target_ == 0; }
    size_t programCount() const { return programs_.size(); }
    size_t drawStateCount() const { return drawStates_.size(); }
    size_t drawRecordBytes() const { return drawRecordBytes_; }
    detail::GlUploadThread* uploadThread() const { return shared_->uploads.get(); }

    // How many textures one batch may read, within what the driver offers.
    void setTextureUnits(int units) {
        flush();
        textureSlots_ = std::clamp(units, 1, unitLimit_);
    }

    GfxResult testCooperativeLevel() override { return D3D_OK; }

    GfxResult reset(PresentParameters& parameters) override {
        flush();
        const GfxResult result = applyParameters(parameters);
        if (gfxSucceeded(result)) {
            // Direct3D puts every state back to its default on a reset.
            states_.setDefaults();
            shared_->boundTexture = nullptr;
            lastOwn_[0] = lastOwn_[1] = -1.0f;
            shared_->boundStream = nullptr;
            for (float* m : {world_, view_, projection_}) identity(m);
            recordChanged_ = transformStale_ = true;
        }
        return result;
    }

    GfxResult present() override {
        flush();
        if (displayLoss()) return D3D_OK;
        makeAllStorageAhead(*shared_);
        const GlFunctions& gl = shared_->gl;
        const LeakCheckPause driverSwap; // the window system's buffers live with the driver
        if (!displayThere()) return D3D_OK;
        if (target_ != 0) {
            int width = 0, height = 0;
            SDL_GL_GetDrawableSize(window_.handle(), &width, &height);
            gl.Disable(GL_SCISSOR_TEST);
            gl.BindFramebuffer(GL_READ_FRAMEBUFFER, target_);
            gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            // Shrunk without filtering, thin strokes of text would fall between the pixels kept
            // and captions look faded; a copy of the same size stays exact either way.
            const bool sameSize = width == int(width_) && height == int(height_);
            gl.BlitFramebuffer(0, 0, GLint(width_), GLint(height_), 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                               sameSize ? GL_NEAREST : GL_LINEAR);
        }
        if (pacer_) std::this_thread::sleep_until(pacer_->due(detail::RetracePacer::Clock::now()));
        SDL_GL_SwapWindow(window_.handle());
        noteX11FramePresented();
        displayReadSincePresent_ = false;
        chooseTarget();
        return D3D_OK;
    }
    GfxResult beginScene() override { return D3D_OK; }
    GfxResult endScene() override { return D3D_OK; }

    GfxResult clear(uint32_t flags, uint32_t argb, float, uint32_t) override {
        if (!(flags & D3DCLEAR_TARGET)) return D3D_OK;
        flush();
        if (displayLoss()) return D3D_OK;
        const GlFunctions& gl = shared_->gl;
        const LeakCheckPause driverClear;
        gl.Enable(GL_SCISSOR_TEST);
        gl.Scissor(GLint(viewport_.X), GLint(height_ - viewport_.Y - viewport_.Height), GLsizei(viewport_.Width),
                   GLsizei(viewport_.Height));
        gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        const auto channel = [argb](int shift) { return GLfloat((argb >> shift) & 0xFF) / 255.0f; };
        gl.ClearColor(channel(16), channel(8), channel(0), channel(24));
        if (displayThere()) gl.Clear(GL_COLOR_BUFFER_BIT);
        gl.Disable(GL_SCISSOR_TEST);
        return D3D_OK;
    }

    GfxResult setViewport(const Viewport& viewport) override {
        if (viewport.Width == 0 || viewport.Height == 0 || viewport.X + viewport.Width > width_ ||
            viewport.Y + viewport.Height > height_)
            return D3DERR_INVALIDCALL;
        flush();
        viewport_ = viewport;
        // GL counts rows from the bottom of the back buffer.
        shared_->gl.Viewport(GLint(viewport.X), GLint(height_ - viewport.Y - viewport.Height), GLsizei(viewport.Width),
                             GLsizei(viewport.Height));
        return D3D_OK;
    }
    GfxResult getViewport(Viewport& viewport) const override {
        viewport = viewport_;
        return D3D_OK;
    }

    // A change of state draws the batch made under the old one first. The texture factor, the
    // transforms and, under source-alpha blending, the blending switch travel with each draw
    // instead.
    GfxResult setRenderState(uint32_t state, uint32_t value) override {
        if (state >= kRenderStateCount) return D3DERR_INVALIDCALL;
        if (states_.render[state] == value) return D3D_OK;
        if (state == D3DRS_TEXTUREFACTOR || (state == D3DRS_ALPHABLENDENABLE && sourceAlphaBlending()))
            recordChanged_ = true;
        else
            flush();
        return states_.setRender(state, value) ? D3D_OK : D3DERR_INVALIDCALL;
    }
    GfxResult getRenderState(uint32_t state, uint32_t& value) const override {
        if (state >= kRenderStateCount) return D3DERR_INVALIDCALL;
        value = states_.render[state];
        return D3D_OK;
    }
    // Switching between "texture" and "texture times factor" keeps the batch: the draw's
    // record then carries a white factor for the part that selects the texture alone.
    GfxResult setTextureStageState(uint32_t stage, uint32_t type, uint32_t value) override {
        if (stage == 0 && type < kTextureStageStateCount && states_.stage[0][type] != value) {
            const uint32_t* s = states_.stage[0];
            const bool colour = type == D3DTSS_COLOROP, alpha = type == D3DTSS_ALPHAOP;
            const bool folds = (colour && foldedOp(s[type], s[D3DTSS_COLORARG1], s[D3DTSS_COLORARG2]) ==
                                              foldedOp(value, s[D3DTSS_COLORARG1], s[D3DTSS_COLORARG2])) ||
                               (alpha && foldedOp(s[type], s[D3DTSS_ALPHAARG1], s[D3DTSS_ALPHAARG2]) ==
                                             foldedOp(value, s[D3DTSS_ALPHAARG1], s[D3DTSS_ALPHAARG2]));
            if (folds)
                recordChanged_ = true;
            else
                flush();
        }
        return states_.setStage(stage, type, value) ? D3D_OK : D3DERR_INVALIDCALL;
    }
    GfxResult getTextureStageState(uint32_t stage, uint32_t type, uint32_t& value) const override {
        if (stage >= kTextureStageCount || type >= kTextureStageStateCount) return D3DERR_INVALIDCALL;
        value = states_.stage[stage][type];
        return D3D_OK;
    }
    GfxResult setSamplerState(uint32_t sampler, uint32_t type, uint32_t value) override {
        if (sampler == 0 && type < kSamplerStateCount && states_.sampler[0][type] != value) flush();
        return states_.setSampler(sampler, type, value) ? D3D_OK : D3DERR_INVALIDCALL;
    }
    GfxResult setTexture(uint32_t stage, GraphicsTexture* texture) override {
        if (stage >= kTextureStageCount || (texture && !dynamic_cast<GlTexture*>(texture))) return D3DERR_INVALIDCALL;
        // The batch takes the texture on at its next draw, in a texture unit of its own.
        if (stage == 0) shared_->boundTexture = texture;
        return D3D_OK;
    }
    GfxResult setTransform(uint32_t slot, const float matrix[16]) override {
        float* target = slotMatrix(slot);
        if (target && std::memcmp(target, matrix, 16 * sizeof(float)) != 0) {
            std::memcpy(target, matrix, 16 * sizeof(float));
            recordChanged_ = transformStale_ = true;
        }
        return D3D_OK;
    }
    GfxResult getTransform(uint32_t slot, float matrix[16]) const override {
        const float* source = const_cast<GlDevice*>(this)->slotMatrix(slot);
        if (source)
            std::memcpy(matrix, source, 16 * sizeof(float));
        else
            identity(matrix);
        return D3D_OK;
    }
    GfxResult setFVF(uint32_t fvf) override {
        fvf_ = fvf;
        return fvf == D3DFVF_QOVVERTEX ? D3D_OK : D3DERR_INVALIDCALL;
    }
    GfxResult setStreamSource(uint32_t stream, GraphicsVertexBuffer* buffer, uint32_t offset,
                              uint32_t stride) override {
        if (stream != 0 || (buffer && !dynamic_cast<GlVertexBuffer*>(buffer))) return D3DERR_INVALIDCALL;
        shared_->boundStream = buffer;
        streamOffset_ = offset;
        stride_ = stride;
        return D3D_OK;
    }

    // A new draw record: the transform, the texture factor (folded to white where stage 0
    // leaves it out) and the draw's own opacity and texture unit.
    void pushDrawRecord(float opaque, float unit) {
        DrawRecord record;
        std::memcpy(record.transform, drawTransform(), sizeof record.transform);
        const uint32_t f = states_.render[D3DRS_TEXTUREFACTOR];
        record.factor[0] = float((f >> 16) & 0xFF) / 255.0f;
        record.factor[1] = float((f >> 8) & 0xFF) / 255.0f;
        record.factor[2] = float(f & 0xFF) / 255.0f;
        record.factor[3] = float(f >> 24) / 255.0f;
        const uint32_t* s = states_.stage[0];
        if (s[D3DTSS_COLOROP] == D3DTOP_SELECTARG1 && folds(s[D3DTSS_COLORARG1], s[D3DTSS_COLORARG2]))
            record.factor[0] = record.factor[1] = record.factor[2] = 1.0f;
        if (s[D3DTSS_ALPHAOP] == D3DTOP_SELECTARG1 && folds(s[D3DTSS_ALPHAARG1], s[D3DTSS_ALPHAARG2]))
            record.factor[3] = 1.0f;
        record.own[0] = lastOwn_[0] = opaque;
        batchOpaque_ = batchOpaque_ || opaque > 0.0f;
        record.own[1] = lastOwn_[1] = unit;
        record.own[2] = record.own[3] = 0.0f;
        drawRecords_.push_back(record);
        recordChanged_ = false;
    }

    // The draw's vertices, tagged with the last draw record, and their indices in the batch's
    // kind: triangles of every kind as a list, line strips apart through the restart index.
    void appendToBatch(GLenum mode, const Vertex* source, uint32_t count, uint32_t vertices) {
        const uint32_t draw = uint32_t(drawRecords_.size() - 1);
        const uint32_t first = uint32_t(batchVertices_.size());
        batchVertices_.resize(first + vertices);
        BatchVertex* target = batchVertices_.data() + first;
        for (uint32_t i = 0; i < vertices; ++i) {
            std::memcpy(&target[i].vertex, &source[i], sizeof(Vertex));
            target[i].draw = draw;
        }
        if (mode == GL_TRIANGLES) {
            for (uint32_t i = 0; i < vertices; ++i) batchIndices_.push_back(first + i);
        } else if (mode == GL_TRIANGLE_STRIP) {
            // Triangle t is (t, t + 1, t + 2), every other one with its first two swapped.
            for (uint32_t t = 0; t < count; ++t) {
                const uint32_t odd = t & 1;
                batchIndices_.insert(batchIndices_.end(), {first + t + odd, first + t + 1 - odd, first + t + 2});
            }
        } else if (mode == GL_TRIANGLE_FAN) {
            for (uint32_t t = 0; t < count; ++t)
                batchIndices_.insert(batchIndices_.end(), {first, first + t + 1, first + t + 2});
        } else if (mode == GL_LINE_STRIP) {
            if (first > 0) batchIndices_.push_back(kRestart);
            for (uint32_t i = 0; i < vertices; ++i) batchIndices_.push_back(first + i);
        }
    }

    // GL's primitive for a D3D primitive type and the vertices `count` primitives of it take;
    // false for a type GL has no primitive for.
    static bool glPrimitive(uint32_t type, uint32_t count, GLenum& mode, uint32_t& vertices) {
        switch (type) {
        case D3DPT_POINTLIST:
            mode = GL_POINTS, vertices = count;
            break;
        case D3DPT_LINELIST:
            mode = GL_LINES, vertices = count * 2;
            break;
        case D3DPT_LINESTRIP:
            mode = GL_LINE_STRIP, vertices = count + 1;
            break;
        case D3DPT_TRIANGLELIST:
            mode = GL_TRIANGLES, vertices = count * 3;
            break;
        case D3DPT_TRIANGLESTRIP:
            mode = GL_TRIANGLE_STRIP, vertices = count + 2;
            break;
        case D3DPT_TRIANGLEFAN:
            mode = GL_TRIANGLE_FAN, vertices = count + 2;
            break;
        default:
            return false;
        }
        return true;
    }

    GfxResult drawPrimitive(uint32_t type, uint32_t start, uint32_t count) override {
        GLenum mode = GL_TRIANGLES;
        uint32_t vertices = 0;
        if (!glPrimitive(type, count, mode, vertices)) return D3DERR_INVALIDCALL;
        auto* buffer = static_cast<GlVertexBuffer*>(shared_->boundStream);
        if (!buffer || count == 0 || stride_ != sizeof(Vertex) || fvf_ != D3DFVF_QOVVERTEX) return D3DERR_INVALIDCALL;
        if (streamOffset_ + (uint64_t(start) + vertices) * sizeof(Vertex) > buffer->length()) return D3DERR_INVALIDCALL;

        // Consecutive draws of one kind under the same states become one GL draw. Triangles of
        // lists, strips and fans become one indexed list, each triangle with the vertex order
        // (and so the winding) GL gives it in its own kind: a software rasteriser sets up a
        // list of separate triangles faster than many short strips. Line strips stay apart
        // through the restart index.
        const bool triangles = mode == GL_TRIANGLES || mode == GL_TRIANGLE_STRIP || mode == GL_TRIANGLE_FAN;
        const GLenum kind = triangles ? GLenum(GL_TRIANGLES) : mode;
        GraphicsTexture* texture = shared_->boundTexture;
        const bool textured = texture != nullptr;
        std::vector<GraphicsTexture*>& units = shared_->batchTextures;
        // A batch takes on another texture only while its textures take turns quickly: a program
        // for several units costs every pixel more than one for a single texture (without
        // indexed samplers, a branch per unit that a rasteriser on the processor runs for all of
        // them: text from a font cache of many textures, where each texture serves a long run of
        // rows, took 1.4x the time with eight units on llvmpipe), while ending the batch costs
        // one draw per long run.
        const bool newUnit = textured && !shared_->inBatch(texture);
        // Mesa's software rasteriser compiles a program's pixel stage for each key of its state,
        // and the key holds, for every texture unit the program reads, whether the texture's
        // width and its height are powers of two: a batch mixing textures of both kinds would
        // meet a new combination (and a compilation) now and then in the middle of a game. A
        // batch's textures are all of one such shape, so that a program has four keys, which the
        // warm-up compiles.
        const bool otherShape = newUnit && !units.empty() && sizeShape(texture) != sizeShape(units.front());
        const auto* source =
            reinterpret_cast<const Vertex*>(buffer->contents() + streamOffset_ + size_t(start) * sizeof(Vertex));
        // A large draw (a backdrop, a starfield, a veil over the play field) costs most in its
        // pixels, so it is filled by the cheapest program: it shares a batch with no other
        // texture, and a draw of another texture does not join its batch.
        const bool large = coversLargeArea(drawTransform(), source, vertices);
        const bool crowded = textured && (large ? units.size() > (newUnit ? 0u : 1u) : newUnit && batchLarge_);
        // A draw without blending under source-alpha blending joins a blended batch, made opaque
        // by its program, while it is small; a large one starts a batch drawn with blending off,
        // which a rasteriser on the processor fills without reading the picture below. Small
        // ones join such a batch until a blended draw ends it.
        const bool opaqueDraw = !states_.render[D3DRS_ALPHABLENDENABLE] && sourceAlphaBlending();
        const bool unblended = opaqueDraw && ((batchUnblended_ && !batchVertices_.empty()) || large);
        if (!batchVertices_.empty() && unblended != batchUnblended_) flush();
        batchUnblended_ = unblended;
        if (!batchVertices_.empty() &&
            (kind != batchMode_ || batchVertices_.size() + vertices > kBatchVertexLimit || textured != batchTextured_ ||
             crowded || otherShape ||
             (newUnit && (units.size() >= size_t(textureSlots_) || runDraws_ >= kLongRun))))
            flush();
        batchLarge_ = (batchLarge_ && !batchVertices_.empty()) || large;
        if (texture != runTexture_) runTexture_ = texture, runDraws_ = 0;
        ++runDraws_;
        batchTextured_ = textured;
        float unit = 0.0f;
        if (textured) {
            auto found = std::find(units.begin(), units.end(), texture);
            if (found == units.end()) found = units.insert(units.end(), texture);
            unit = float(found - units.begin());
        }
        const float opaque = opaqueDraw ? 1.0f : 0.0f;
        if (opaque != lastOwn_[0] || unit != lastOwn_[1]) recordChanged_ = true;
        if (recordChanged_ && drawRecords_.size() >= drawLimit_) {
            flush();
            if (textured) units.push_back(texture), unit = 0.0f;
        }
        batchMode_ = kind;
        if (recordChanged_ || drawRecords_.empty()) pushDrawRecord(opaque, unit);
        appendToBatch(mode, source, count, vertices);
        return D3D_OK;
    }

    GfxResult validateDevice(uint32_t& passes) override {
        passes = 1;
        if (states_.stage[0][D3DTSS_COLOROP] > D3DTOP_BLENDFACTORALPHA) return D3DERR_UNSUPPORTEDCOLOROPERATION;
        if (states_.stage[0][D3DTSS_ALPHAOP] > D3DTOP_BLENDFACTORALPHA) return D3DERR_UNSUPPORTEDALPHAOPERATION;
        return D3D_OK;
    }
    uint32_t getAvailableTextureMem() const override { return 512u << 20; }
    // Gamma belongs to the display, which a GL program does not own; the identity ramp the
    // engine sets is what the display already shows.
    void setGammaRamp(uint32_t, uint32_t, const GammaRamp&) override {}

    GfxResult createTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t, D3DFORMAT format, uint32_t,
                            std::unique_ptr<GraphicsTexture>& texture) override {
        GLint limit = 0;
        shared_->gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
        if (width == 0 || height == 0 || levels != 1 || format != D3DFMT_A8R8G8B8 || width > uint32_t(limit) ||
            height > uint32_t(limit))
            return D3DERR_INVALIDCALL;
        texture = std::make_unique<GlTexture>(shared_, width, height);
        return D3D_OK;
    }
    GfxResult createVertexBuffer(uint32_t length, uint32_t, uint32_t, uint32_t,
                                 std::unique_ptr<GraphicsVertexBuffer>& buffer) override {
        if (length == 0) return D3DERR_INVALIDCALL;
        buffer = std::make_unique<GlVertexBuffer>(shared_, length);
        return D3D_OK;
    }

    GfxResult captureBackBuffer(std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height) override {
        pixels.clear();
        flush();
        const GlFunctions& gl = shared_->gl;
        std::vector<uint32_t> rows(size_t(width_) * height_);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, target_);
        gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
        gl.ReadPixels(0, 0, GLsizei(width_), GLsizei(height_), GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
        if (gl.GetError() != GL_NO_ERROR) return D3DERR_INVALIDCALL;
        width = width_, height = height_;
        pixels.resize(rows.size());
        // GL's first row is the bottom one; the back buffer has no alpha of its own.
        for (uint32_t y = 0; y < height_; ++y)
            for (uint32_t x = 0; x < width_; ++x)
                pixels[size_t(y) * width_ + x] = rows[size_t(height_ - 1 - y) * width_ + x] | 0xFF000000u;
        return D3D_OK;
    }

private:
    // The same product as a single draw's, (world * view) * projection: what every draw's
    // record carries and its size on screen is judged by; made again after a transform changed.
    const float* drawTransform() {
        if (transformStale_) {
            float wv[16];
            multiply(world_, view_, wv);
            multiply(wv, projection_, transform_);
            transformStale_ = false;
        }
        return transform_;
    }
    float* slotMatrix(uint32_t slot) {
        switch (slot) {
        case D3DTS_WORLD:
            return world_;
        case D3DTS_VIEW:
            return view_;
        case D3DTS_PROJECTION:
            return projection_;
        default:
            return nullptr;
        }
    }

    GLuint compile(GLenum kind, const char* source, std::string& error) {
        const GlFunctions& gl = shared_->gl;
        GLuint shader = gl.CreateShader(kind);
        gl.ShaderSource(shader, 1, &source, nullptr);
        gl.CompileShader(shader);
        GLint ok = 0;
        gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            gl.GetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
            error = std::string("A shader did not compile: ") + log;
            gl.DeleteShader(shader);
            return 0;
        }
        return shader;
    }

    // The program of one stage set-up, made on first use and kept; null with the reason when
    // the driver refuses it.
    const Program* program(const StageKey& key, std::string& error) {
        auto found = programs_.find(key);
        if (found != programs_.end()) return &found->second;
        const GlFunctions& gl = shared_->gl;
        const LeakCheckPause driverSetUp;
        const std::string source = fragmentShader(key, dynamicSamplerIndex_);
        const GLuint fragment = compile(GL_FRAGMENT_SHADER, source.c_str(), error);
        if (!fragment) return nullptr;
        GLuint name = gl.CreateProgram();
        gl.AttachShader(name, vertexShader_);
        gl.AttachShader(name, fragment);
        gl.LinkProgram(name);
        gl.DeleteShader(fragment);
        GLint ok = 0;
        gl.GetProgramiv(name, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            gl.GetProgramInfoLog(name, sizeof log - 1, nullptr, log);
            error = std::string("The shaders did not link: ") + log;
            gl.DeleteProgram(name);
            return nullptr;
        }
        Program made;
        made.name = name;
        gl.UseProgram(name);
        for (int unit = 0; unit < int(key.textures); ++unit)
            gl.Uniform1i(gl.GetUniformLocation(name, ("pictures[" + std::to_string(unit) + "]").c_str()), unit);
        gl.Uniform1i(gl.GetUniformLocation(name, "draws"), textureSlots_);
        made.pixelShift = gl.GetUniformLocation(name, "pixelShift");
        made.alphaRef = gl.GetUniformLocation(name, "alphaRef");
        return &programs_.emplace(key, made).first->second;
    }

    void releaseBackBuffer() {
        const GlFunctions& gl = shared_->gl;
        if (framebuffer_) gl.DeleteFramebuffers(1, &framebuffer_);
        if (colour_) gl.DeleteTextures(1, &colour_);
        framebuffer_ = colour_ = 0;
    }

    GfxResult applyParameters(PresentParameters& parameters) {
        if (parameters.BackBufferWidth == 0 || parameters.BackBufferHeight == 0) return D3DERR_INVALIDCALL;
        const GlFunctions& gl = shared_->gl;
        const LeakCheckPause driverSetUp; // display mode and framebuffer objects of the driver
        GLint limit = 0;
        gl.GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &limit);
        if (parameters.BackBufferWidth > uint32_t(limit) || parameters.BackBufferHeight > uint32_t(limit))
            return D3DERR_INVALIDCALL;

        if (!applyDisplayMode(parameters)) return D3DERR_NOTAVAILABLE;

        GLuint colour = 0, framebuffer = 0;
        gl.GenTextures(1, &colour);
        gl.BindTexture(GL_TEXTURE_2D, colour);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(parameters.BackBufferWidth),
                      GLsizei(parameters.BackBufferHeight), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        gl.GenFramebuffers(1, &framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            gl.DeleteFramebuffers(1, &framebuffer);
            gl.DeleteTextures(1, &colour);
            gl.BindFramebuffer(GL_FRAMEBUFFER, target_);
            return D3DERR_OUTOFVIDEOMEMORY;
        }
        releaseBackBuffer();
        framebuffer_ = framebuffer;
        colour_ = colour;
        width_ = parameters.BackBufferWidth;
        height_ = parameters.BackBufferHeight;
        viewport_ = Viewport{0, 0, width_, height_, 0.0f, 1.0f};
        gl.Viewport(0, 0, GLsizei(width_), GLsizei(height_));
        gl.Disable(GL_SCISSOR_TEST);
        gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl.ClearColor(0, 0, 0, 1);
        // Both back buffers start black, whichever the first frame draws into.
        gl.Clear(GL_COLOR_BUFFER_BIT);
        chooseTarget();
        if (target_ == 0) gl.Clear(GL_COLOR_BUFFER_BIT);
        applyPresentationInterval(parameters.PresentationInterval);
        return D3D_OK;
    }

    // Every interval but "immediate" waits for the vertical retrace (a windowed device asks
    // for the default, which waits like interval one). Where the driver cannot make the swap
    // wait, presentation is paced to the display's refresh rate instead.
    void applyPresentationInterval(uint32_t interval) {
        const int wanted = interval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1;
        const bool honoured = SDL_GL_SetSwapInterval(wanted) == 0 && SDL_GL_GetSwapInterval() == wanted;
        pacer_.reset();
        if (wanted == 0 || honoured) return;
        SDL_DisplayMode mode{};
        if (SDL_GetWindowDisplayMode(window_.handle(), &mode) != 0) mode.refresh_rate = 0;
        pacer_.emplace(mode.refresh_rate);
    }

    // Draws the next frame straight into the window when the window's surface has the back
    // buffer's size, which spares the copy; else into the offscreen framebuffer. Chosen again
    // after every presentation, since the window may be resized between frames. Only a
    // window's size is known to be its surface's: in full screen SDL reports the mode's size
    // at once, whatever size the window manager (if any) gives the window. A surface that keeps
    // its first size (the off-screen driver's) is drawn into while it has the back buffer's.
    void chooseTarget() {
        const bool direct = !fullScreen_ && window_.surfaceHasSize(int(width_), int(height_));
        target_ = direct ? 0 : framebuffer_;
        shared_->gl.BindFramebuffer(GL_FRAMEBUFFER, target_);
    }

    // Full screen takes the display at the back buffer's size when the display offers it,
    // else the desktop's size (the back buffer is scaled into it); windowed gives it back.
    bool applyDisplayMode(const PresentParameters& parameters) {
        SDL_Window* window = window_.handle();
        if (parameters.Windowed) {
            if (fullScreen_) {
                if (SDL_SetWindowFullscreen(window, 0) != 0) return false;
                int width = 0, height = 0;
                SDL_GetWindowSize(window, &width, &height);
                placeWithoutWindowManager(window, width, height);
            }
            fullScreen_ = false;
            return true;
        }
        SDL_DisplayMode wanted{};
        wanted.w = int(parameters.BackBufferWidth);
        wanted.h = int(parameters.BackBufferHeight);
        SDL_DisplayMode closest{};
        const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
        if (SDL_GetClosestDisplayMode(display, &wanted, &closest) && SDL_SetWindowDisplayMode(window, &closest) == 0 &&
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0) {
            fullScreen_ = true;
            placeWithoutWindowManager(window, closest.w, closest.h);
            return true;
        }
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
        fullScreen_ = true;
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(display, &desktop) == 0) placeWithoutWindowManager(window, desktop.w, desktop.h);
        return true;
    }

    // The effective stage-0 operation: a stage that reads a texture that is not set passes
    // the vertex colour, and a disabled colour stage disables the alpha stage with it.
    static uint32_t effectiveOp(uint32_t op, uint32_t arg1, uint32_t arg2, bool textured) {
        const bool reads1 = op != D3DTOP_SELECTARG2 && op != D3DTOP_DISABLE;
        const bool reads2 = op != D3DTOP_SELECTARG1 && op != D3DTOP_DISABLE;
        const bool readsTexture = (reads1 && (arg1 & D3DTA_SELECTMASK) == D3DTA_TEXTURE) ||
                                  (reads2 && (arg2 & D3DTA_SELECTMASK) == D3DTA_TEXTURE) ||
                                  op == D3DTOP_BLENDTEXTUREALPHA;
        if (!textured && readsTexture) return D3DTOP_DISABLE;
        // Outside the table an operation selects argument 1.
        return op >= D3DTOP_DISABLE && op <= D3DTOP_BLENDFACTORALPHA ? op : D3DTOP_SELECTARG1;
    }

    // Sets GL up for the pending batch; false when its program cannot be made.
    bool applyStates() {
        const GlFunctions& gl = shared_->gl;
        const uint32_t* r = states_.render;
        const uint32_t* s = states_.stage[0];
        const uint32_t* sampler = states_.sampler[0];
        const bool textured = batchTextured_;

        // Only the bits the stage reads of an argument tell programs apart.
        const uint32_t argumentBits = D3DTA_SELECTMASK | D3DTA_COMPLEMENT | D3DTA_ALPHAREPLICATE;
        StageKey key;
        key.colourOp = effectiveOp(foldedOp(s[D3DTSS_COLOROP], s[D3DTSS_COLORARG1], s[D3DTSS_COLORARG2]),
                                   s[D3DTSS_COLORARG1], s[D3DTSS_COLORARG2], textured);
        key.colourArg1 = s[D3DTSS_COLORARG1] & argumentBits;
        key.colourArg2 = s[D3DTSS_COLORARG2] & argumentBits;
        key.alphaOp = s[D3DTSS_COLOROP] == D3DTOP_DISABLE
                          ? D3DTOP_DISABLE
                          : effectiveOp(foldedOp(s[D3DTSS_ALPHAOP], s[D3DTSS_ALPHAARG1], s[D3DTSS_ALPHAARG2]),
                                        s[D3DTSS_ALPHAARG1], s[D3DTSS_ALPHAARG2], textured);
        key.alphaArg1 = s[D3DTSS_ALPHAARG1] & argumentBits;
        key.alphaArg2 = s[D3DTSS_ALPHAARG2] & argumentBits;
        const uint32_t func = r[D3DRS_ALPHATESTENABLE] ? r[D3DRS_ALPHAFUNC] : D3DCMP_ALWAYS;
        key.alphaFunc = func >= D3DCMP_NEVER && func < D3DCMP_ALWAYS ? func : D3DCMP_ALWAYS;
        key.textures = uint32_t(std::max<size_t>(shared_->batchTextures.size(), 1));
        key.opaqueDraws = batchOpaque_;
        std::string error;
        const Program* chosen = program(key, error);
        if (!chosen) {
            SDL_Log("%s", error.c_str());
            return false;
        }
        gl.UseProgram(chosen->name);
        gl.Uniform2f(chosen->pixelShift, 1.0f / float(viewport_.Width), -1.0f / float(viewport_.Height));
        gl.Uniform1i(chosen->alphaRef, GLint(r[D3DRS_ALPHAREF] & 0xFF));

        const std::vector<GraphicsTexture*>& units = shared_->batchTextures;
        const bool blended = (r[D3DRS_ALPHABLENDENABLE] || sourceAlphaBlending()) && !batchUnblended_;
        DrawStateKey drawn{key, 0, blended, batchMode_ != GL_TRIANGLES};
        for (size_t unit = 0; unit < units.size(); ++unit) drawn.shapes |= sizeShape(units[unit]) << (2 * unit);
        drawStates_.insert(drawn);
        for (size_t unit = 0; unit < units.size() || unit == 0; ++unit) {
            gl.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
            gl.BindTexture(GL_TEXTURE_2D,
                           unit < units.size() ? static_cast<GlTexture*>(units[unit])->drawnName() : whiteTexture_);
        }
        const GLint mag = sampler[D3DSAMP_MAGFILTER] == D3DTEXF_POINT ? GL_NEAREST : GL_LINEAR;
        const GLint min = sampler[D3DSAMP_MINFILTER] == D3DTEXF_POINT ? GL_NEAREST : GL_LINEAR;
        gl.SamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, mag);
        gl.SamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, min);
        gl.SamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, addressMode(sampler[D3DSAMP_ADDRESSU]));
        gl.SamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, addressMode(sampler[D3DSAMP_ADDRESSV]));

        // Under source-alpha blending a draw without blending is made opaque in its program, so
        // the batch blends whatever its draws ask, unless none of them blends.
        if (blended) {
            gl.Enable(GL_BLEND);
            gl.BlendFunc(blendFactor(r[D3DRS_SRCBLEND]), blendFactor(r[D3DRS_DESTBLEND]));
        } else {
            gl.Disable(GL_BLEND);
        }
        // Both name the winding as seen on the picture, which GL draws upright too.
        if (r[D3DRS_CULLMODE] == D3DCULL_NONE) {
            gl.Disable(GL_CULL_FACE);
        } else {
            gl.Enable(GL_CULL_FACE);
            gl.FrontFace(GL_CCW);
            gl.CullFace(r[D3DRS_CULLMODE] == D3DCULL_CCW ? GL_FRONT : GL_BACK);
        }
        const uint32_t mask = r[D3DRS_COLORWRITEENABLE];
        gl.ColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
        gl.Disable(GL_DEPTH_TEST);
        gl.Disable(GL_SCISSOR_TEST);
        return true;
    }

    // True while the window can be drawn to. Once the display has gone (its connection cut, the
    // window destroyed), nothing is drawn, cleared or shown any more: a software driver that asks
    // the lost display for the window's size can spend seconds on one draw, and the program has
    // only its work to keep and its end to reach. The driver asks that size again at the first
    // draw, clear or copy after each shown frame: what the display sent is read just before it,
    // once the programs that draw are made (which can take milliseconds).
    bool displayThere() {
        if (!displayReadSincePresent_) {
            displayReadSincePresent_ = true;
            readX11DisplayBeforeDrawing();
        }
        return displayLoss() == nullptr;
    }

    // Draws the pending batch in one GL draw, with the states it was made under.
    void flush() {
        if (batchVertices_.empty()) return;
        if (displayLoss()) {
            dropBatch();
            return;
        }
        const GlFunctions& gl = shared_->gl;
        // The driver compiles and keeps a variant of the pipeline per state combination.
        const LeakCheckPause driverVariants;
        if (applyStates()) {
            gl.BindVertexArray(vertexArray_);
            gl.BindBuffer(GL_ARRAY_BUFFER, batchBuffer_);
            gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(batchVertices_.size() * sizeof(BatchVertex)),
                          batchVertices_.data(), GL_STREAM_DRAW);
            gl.BindBuffer(GL_TEXTURE_BUFFER, drawBuffer_);
            padDrawRecords();
            drawRecordBytes_ = drawRecords_.size() * sizeof(DrawRecord);
            gl.BufferData(GL_TEXTURE_BUFFER, GLsizeiptr(drawRecordBytes_), drawRecords_.data(), GL_STREAM_DRAW);
            gl.ActiveTexture(GLenum(GL_TEXTURE0 + textureSlots_));
            gl.BindTexture(GL_TEXTURE_BUFFER, drawTexture_);
            gl.TexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, drawBuffer_);
            gl.ActiveTexture(GL_TEXTURE0);
            if (!displayThere()) {
                dropBatch();
                return;
            }
            if (batchIndices_.empty()) {
                gl.DrawArrays(batchMode_, 0, GLsizei(batchVertices_.size()));
            } else {
                gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batchIndices_.size() * sizeof(uint32_t)),
                              batchIndices_.data(), GL_STREAM_DRAW);
                gl.DrawElements(batchMode_, GLsizei(batchIndices_.size()), GL_UNSIGNED_INT, nullptr);
            }
        }
        dropBatch();
    }

    void dropBatch() {
        batchVertices_.clear();
        batchIndices_.clear();
        drawRecords_.clear();
        shared_->batchTextures.clear();
        batchOpaque_ = false;
        lastOwn_[0] = lastOwn_[1] = -1.0f;
    }

    // Mesa's software rasteriser compiles a program's vertex stage for each key of its state,
    // and the key of the draw records' buffer texture holds a flag read from the second byte of
    // the buffer's size in bytes (a buffer's view shares its storage with a texture's mipmap
    // range there): a batch of fewer than three records and one of more would each compile a
    // vertex stage of their own, the second in the middle of a game. Unread records keep that
    // byte nonzero, so a program has one vertex stage, which the warm-up compiles.
    void padDrawRecords() {
        constexpr size_t kPadding = (256 + sizeof(DrawRecord) - 1) / sizeof(DrawRecord);
        const size_t bytes = drawRecords_.size() * sizeof(DrawRecord);
        if (((bytes >> 8) & 0xFF) == 0 && drawRecords_.size() + kPadding <= drawLimit_)
            drawRecords_.resize(drawRecords_.size() + kPadding);
    }

    // Whether a texture's width and height are powers of two (bits 0 and 1).
    static uint32_t sizeShape(const GraphicsTexture* texture) {
        const auto powerOfTwo = [](uint32_t n) { return n != 0 && (n & (n - 1)) == 0; };
        return (powerOfTwo(texture->width()) ? 1u : 0u) | (powerOfTwo(texture->height()) ? 2u : 0u);
    }

    // Whether the vertices, under the draw's transform m, span at least an eighth of the
    // viewport (their bounding rectangle within it): from about there on, blending the pixels
    // costs a rasteriser on the processor more than a draw of their own.
    static bool coversLargeArea(const float m[16], const Vertex* vertices, uint32_t count) {
        float left = 1.0f, right = -1.0f, bottom = 1.0f, top = -1.0f;
        for (uint32_t i = 0; i < count; ++i) {
            const Vertex& v = vertices[i];
            const float w = v.x * m[3] + v.y * m[7] + v.z * m[11] + m[15];
            if (!(w > 0.0f)) return false; // behind the eye: left to the blended batch
            const float x = (v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12]) / w;
            const float y = (v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13]) / w;
            left = std::min(left, x), right = std::max(right, x);
            bottom = std::min(bottom, y), top = std::max(top, y);
        }
        const float width = std::clamp(right, -1.0f, 1.0f) - std::clamp(left, -1.0f, 1.0f);
        const float height = std::clamp(top, -1.0f, 1.0f) - std::clamp(bottom, -1.0f, 1.0f);
        // The viewport spans 2 x 2 clip units.
        return width > 0.0f && height > 0.0f && width * height >= 4.0f / 8.0f;
    }

    // "Select the texture" and "texture times the factor" are one program: the draw's record
    // gives the first a white factor.
    static bool folds(uint32_t arg1, uint32_t arg2) { return arg1 == D3DTA_TEXTURE && arg2 == D3DTA_TFACTOR; }
    static uint32_t foldedOp(uint32_t op, uint32_t arg1, uint32_t arg2) {
        return op == D3DTOP_SELECTARG1 && folds(arg1, arg2) ? uint32_t(D3DTOP_MODULATE) : op;
    }
    // Blending by source alpha, under which an opaque draw equals a draw with alpha 1.
    bool sourceAlphaBlending() const {
        return states_.render[D3DRS_SRCBLEND] == D3DBLEND_SRCALPHA &&
               states_.render[D3DRS_DESTBLEND] == D3DBLEND_INVSRCALPHA;
    }

    static constexpr uint32_t kRestart = 0xFFFFFFFFu;
    static constexpr size_t kBatchVertexLimit = size_t(1) << 20;

    SdlWindow& window_;
    std::shared_ptr<GlShared> shared_;
    GraphicsStates states_;
    float world_[16], view_[16], projection_[16];
    float transform_[16];        // drawTransform()'s product, while transformStale_ is false
    bool transformStale_ = true;
    uint32_t width_ = 0, height_ = 0;
    Viewport viewport_;
    uint32_t fvf_ = D3DFVF_QOVVERTEX;
    uint32_t streamOffset_ = 0, stride_ = 0;
    bool fullScreen_ = false;
    GLuint vertexShader_ = 0, vertexArray_ = 0, sampler_ = 0, framebuffer_ = 0, colour_ = 0, whiteTexture_ = 0;
    GLuint target_ = 0;                         // what the frame draws into: 0 (the window) or framebuffer_
    std::optional<detail::RetracePacer> pacer_; // set when the swap cannot wait for the retrace
    GLuint batchBuffer_ = 0, indexBuffer_ = 0, drawBuffer_ = 0, drawTexture_ = 0;
    std::map<StageKey, Program> programs_;
    // What a driver may compile a variant of a program for: its stage set-up, the size shapes of
    // the textures it reads (two bits a unit), blending, and lines or triangles.
    struct DrawStateKey {
        StageKey stage;
        uint32_t shapes = 0;
        bool blended = false, lines = false;
        bool operator<(const DrawStateKey& other) const {
            if (stage < other.stage) return true;
            if (other.stage < stage) return false;
            return std::tie(shapes, blended, lines) < std::tie(other.shapes, other.blended, other.lines);
        }
    };
    std::set<DrawStateKey> drawStates_;
    // The pending batch: its GL primitive, vertices, indices (triangles, and line strips
    // separated by the restart index) and draw records; recordChanged_ says the next draw needs a new record.
    GLenum batchMode_ = GL_TRIANGLES;
    std::vector<BatchVertex> batchVertices_;
    std::vector<uint32_t> batchIndices_;
    std::vector<DrawRecord> drawRecords_;
    size_t drawRecordBytes_ = 0; // what the last batch uploaded of them, padding included
    bool recordChanged_ = true;
    bool batchTextured_ = false;  // the pending batch's draws read a texture
    bool batchOpaque_ = false;    // some draw of the pending batch is drawn without blending
    bool displayReadSincePresent_ = false; // the display was read since the last shown frame
    bool batchUnblended_ = false; // the pending batch is drawn with blending off: none of its draws blends
    bool batchLarge_ = false;     // the pending batch holds a large draw and so reads one texture
    float lastOwn_[2] = {-1, -1}; // the last record's opacity and texture unit
    // The draws in a row that read the same texture, and how many make a run long enough to
    // end the batch when the texture changes.
    const GraphicsTexture* runTexture_ = nullptr;
    int runDraws_ = 0;
    static constexpr int kLongRun = 8;
    static constexpr int kMaxTextureSlots = 8;
    int unitLimit_ = 1;                // the texture units the driver offers a batch, at most kMaxTextureSlots
    bool dynamicSamplerIndex_ = false; // programs may index their samplers by the draw's unit
    int textureSlots_ = 1;             // the texture units a batch uses
    size_t drawLimit_ = 1;             // draw records one buffer texture holds
};

D3DFORMAT formatOf(Uint32 sdlFormat) {
    switch (sdlFormat) {
    case SDL_PIXELFORMAT_ARGB8888:
        return D3DFMT_A8R8G8B8;
    case SDL_PIXELFORMAT_RGB565:
        return D3DFMT_R5G6B5;
    case SDL_PIXELFORMAT_RGB555:
        return D3DFMT_X1R5G5B5;
    default:
        return D3DFMT_X8R8G8B8; // 24 and 32 bits without alpha, and whatever a driver leaves unknown
    }
}

void copyText(char* to, size_t capacity, const char* from) {
    if (!from) from = "";
    std::strncpy(to, from, capacity - 1);
    to[capacity - 1] = 0;
}

class GlGraphics : public Graphics {
public:
    GlGraphics(SdlWindow& window, const GlFunctions& gl) : window_(window), gl_(gl) {}

    GfxResult getDeviceCaps(uint32_t adapter, uint32_t deviceType, DeviceCaps& caps) override {
        if (adapter != D3DADAPTER_DEFAULT || deviceType != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
        GLint size = 0;
        gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        caps = DeviceCaps{};
        caps.DeviceType = D3DDEVTYPE_HAL;
        caps.PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE;
        caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_HWRASTERIZATION | D3DDEVCAPS_TEXTUREVIDEOMEMORY |
                       D3DDEVCAPS_TLVERTEXVIDEOMEMORY | D3DDEVCAPS_CANRENDERAFTERFLIP;
        caps.PrimitiveMiscCaps =
            D3DPMISCCAPS_CULLNONE | D3DPMISCCAPS_CULLCW | D3DPMISCCAPS_CULLCCW | D3DPMISCCAPS_COLORWRITEENABLE;
        caps.RasterCaps = D3DPRASTERCAPS_COLORPERSPECTIVE;
        caps.AlphaCmpCaps = 0xFF;
        caps.SrcBlendCaps = caps.DestBlendCaps = 0x7FF;
        caps.ShadeCaps = D3DPSHADECAPS_COLORGOURAUDRGB | D3DPSHADECAPS_ALPHAGOURAUDBLEND;
        caps.TextureCaps = D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_PERSPECTIVE;
        caps.TextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MAGFPOINT |
                                 D3DPTFILTERCAPS_MAGFLINEAR;
        caps.TextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_MIRROR | D3DPTADDRESSCAPS_CLAMP |
                                  D3DPTADDRESSCAPS_BORDER | D3DPTADDRESSCAPS_INDEPENDENTUV;
        caps.LineCaps = D3DLINECAPS_TEXTURE | D3DLINECAPS_BLEND | D3DLINECAPS_ALPHACMP;
        caps.MaxTextureWidth = caps.MaxTextureHeight = uint32_t(size);
        caps.MaxTextureRepeat = 8192;
        caps.MaxAnisotropy = 1;
        caps.MaxVertexW = 1e10f;
        caps.FVFCaps = 1;
        caps.TextureOpCaps = (1u << 14) - 1; // DISABLE .. BLENDFACTORALPHA
        caps.MaxTextureBlendStages = caps.MaxSimultaneousTextures = 1;
        caps.MaxPointSize = 1.0f;
        caps.MaxPrimitiveCount = 0xFFFFF;
        caps.MaxVertexIndex = 0xFFFFFF;
        caps.MaxStreams = 1;
        caps.MaxStreamStride = 255;
        return D3D_OK;
    }

    GfxResult getAdapterIdentifier(uint32_t adapter, uint32_t, AdapterIdentifier& identifier) override {
        if (adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
        identifier = AdapterIdentifier{};
        copyText(identifier.Driver, sizeof identifier.Driver, reinterpret_cast<const char*>(gl_.GetString(GL_VERSION)));
        copyText(identifier.Description, sizeof identifier.Description,
                 reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER)));
        copyText(identifier.DeviceName, sizeof identifier.DeviceName, SDL_GetCurrentVideoDriver());
        return D3D_OK;
    }

    uint32_t getAdapterModeCount(uint32_t adapter, D3DFORMAT format) override {
        return adapter == D3DADAPTER_DEFAULT ? uint32_t(modesOf(format).size()) : 0;
    }
    GfxResult enumAdapterModes(uint32_t adapter, D3DFORMAT format, uint32_t index, DisplayMode& mode) override {
        const std::vector<DisplayMode> modes = modesOf(format);
        if (adapter != D3DADAPTER_DEFAULT || index >= modes.size()) return D3DERR_INVALIDCALL;
        mode = modes[index];
        return D3D_OK;
    }
    GfxResult getAdapterDisplayMode(uint32_t adapter, DisplayMode& mode) override {
        SDL_DisplayMode desktop{};
        if (adapter != D3DADAPTER_DEFAULT || SDL_GetDesktopDisplayMode(0, &desktop) != 0) return D3DERR_NOTAVAILABLE;
        mode = DisplayMode{uint32_t(desktop.w), uint32_t(desktop.h), uint32_t(desktop.refresh_rate),
                           formatOf(desktop.format)};
        return D3D_OK;
    }
    bool getWorkArea(GfxRect& area) override {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return false;
        area = GfxRect{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
        return true;
    }

    GfxResult createDevice(uint32_t adapter, uint32_t deviceType, Window* focusWindow, uint32_t,
                           PresentParameters& parameters, std::unique_ptr<GraphicsDevice>& device) override {
        if (adapter != D3DADAPTER_DEFAULT || deviceType != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
        // One GL context exists: the program's window's. Another window cannot be drawn into.
        if (focusWindow && focusWindow != &window_) return D3DERR_INVALIDCALL;
        if (SdlWindow::current() != &window_) return D3DERR_DEVICELOST;
        auto shared = std::make_shared<GlShared>();
        shared->gl = gl_;
        auto made = std::make_unique<GlDevice>(window_, shared);
        std::string error;
        if (!made->start(parameters, error)) {
            SDL_Log("%s", error.c_str());
            return D3DERR_NOTAVAILABLE;
        }
        shared->uploads = detail::GlUploadThread::start(gl_, kMostGatheredBytes);
        device = std::move(made);
        return D3D_OK;
    }

private:
    std::vector<DisplayMode> modesOf(D3DFORMAT format) const {
        std::vector<DisplayMode> modes;
        const int count = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode{};
            if (SDL_GetDisplayMode(0, i, &mode) != 0 || formatOf(mode.format) != format || mode.w <= 0 || mode.h <= 0)
                continue;
            modes.push_back(DisplayMode{uint32_t(mode.w), uint32_t(mode.h), uint32_t(mode.refresh_rate), format});
        }
        // A display without a mode list of its own (the offscreen driver) offers its desktop size.
        SDL_DisplayMode desktop{};
        if (modes.empty() && SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0 &&
            formatOf(desktop.format) == format)
            modes.push_back(
                DisplayMode{uint32_t(desktop.w), uint32_t(desktop.h), uint32_t(desktop.refresh_rate), format});
        return modes;
    }

    SdlWindow& window_;
    GlFunctions gl_;
};

} // namespace

namespace testing {

bool setGlTextureUnits(GraphicsDevice& device, int units) {
    auto* gl = dynamic_cast<GlDevice*>(&device);
    if (gl) gl->setTextureUnits(units);
    return gl != nullptr;
}

bool glDrawsIntoWindow(GraphicsDevice& device) {
    auto* gl = dynamic_cast<GlDevice*>(&device);
    return gl && gl->drawsIntoWindow();
}

size_t glProgramCount(GraphicsDevice& device) {
    auto* gl = dynamic_cast<GlDevice*>(&device);
    return gl ? gl->programCount() : 0;
}

size_t glDrawStateCount(GraphicsDevice& device) {
    auto* gl = dynamic_cast<GlDevice*>(&device);
    return gl ? gl->drawStateCount() : 0;
}

size_t glDrawRecordBytes(GraphicsDevice& device) {
    auto* gl = dynamic_cast<GlDevice*>(&device);
    return gl ? gl->drawRecordBytes() : 0;
}

bool glWaitForStagingMemory(GraphicsDevice& device) {
    auto* gl = dynamic_cast<GlDevice*>(&device);
    detail::GlUploadThread* uploads = gl ? gl->uploadThread() : nullptr;
    if (uploads) uploads->waitForStaging();
    return uploads != nullptr;
}

size_t glStagingHeapBytes(GraphicsDevice& device) {
    auto* gl = dynamic_cast<GlDevice*>(&device);
    detail::GlUploadThread* uploads = gl ? gl->uploadThread() : nullptr;
    return uploads ? uploads->stagingHeapBytes() : 0;
}

} // namespace testing

std::unique_ptr<Graphics> createGlGraphics(std::string& error) {
    SdlWindow* window = SdlWindow::current();
    if (!window) {
        error = "The OpenGL graphics need the program's window, and none is open.";
        return nullptr;
    }
    GlFunctions gl;
    if (!gl.load()) {
        error = "The OpenGL library lacks functions of version 3.3.";
        return nullptr;
    }
    return std::make_unique<GlGraphics>(*window, gl);
}

} // namespace plat
