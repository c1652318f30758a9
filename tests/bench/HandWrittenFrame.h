// The floor of a frame drawn through the engine: the same pictures at the same places, drawn
// with plain OpenGL calls as a program of its own would draw them. A recording device stands
// between the engine and the GL device for one frame and notes every draw (its vertices in
// clip space, its texture, blending, filtering and colour); the hand-written frame then clears,
// draws those triangles in runs of one texture and one set of states with a one-line fragment
// program (texel times colour), and presents through the same device, so that both frames
// reach the window alike.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plat/Graphics.h"

namespace hand_frame {

// The states a draw is filled with, as GL names them.
struct RunStates {
    const plat::GraphicsTexture* texture = nullptr; // null: untextured
    bool blend = false;
    uint32_t sourceBlend = 0, destinationBlend = 0;
    bool linear = false;
    bool operator==(const RunStates&) const = default;
};

struct ClipVertex {
    float x, y, z, w;
    float r, g, b, a;
    float u, v;
};

// One recorded frame: its clear colour and its triangles in draw order.
struct RecordedFrame {
    uint32_t clearColour = 0xFF000000u;
    std::vector<ClipVertex> vertices;
    struct Run {
        RunStates states;
        uint32_t first = 0, count = 0;
    };
    std::vector<Run> runs;
};

// Forwards everything to the real device and notes each draw into a RecordedFrame.
class RecordingDevice final : public plat::GraphicsDevice {
public:
    // The device does not tell its sampler states: `linearFilter` is what was set before.
    RecordingDevice(plat::GraphicsDevice& inner, RecordedFrame& frame, bool linearFilter)
        : inner_(inner), frame_(frame), linear_(linearFilter) {}

    plat::GfxResult testCooperativeLevel() override { return inner_.testCooperativeLevel(); }
    plat::GfxResult reset(plat::PresentParameters& p) override { return inner_.reset(p); }
    plat::GfxResult present() override { return inner_.present(); }
    plat::GfxResult beginScene() override { return inner_.beginScene(); }
    plat::GfxResult endScene() override { return inner_.endScene(); }
    plat::GfxResult clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) override {
        if (flags & plat::D3DCLEAR_TARGET) frame_.clearColour = argb;
        return inner_.clear(flags, argb, z, stencil);
    }
    plat::GfxResult setViewport(const plat::Viewport& v) override { return inner_.setViewport(v); }
    plat::GfxResult getViewport(plat::Viewport& v) const override { return inner_.getViewport(v); }
    plat::GfxResult setRenderState(uint32_t s, uint32_t v) override { return inner_.setRenderState(s, v); }
    plat::GfxResult getRenderState(uint32_t s, uint32_t& v) const override { return inner_.getRenderState(s, v); }
    plat::GfxResult setTextureStageState(uint32_t st, uint32_t t, uint32_t v) override {
        return inner_.setTextureStageState(st, t, v);
    }
    plat::GfxResult getTextureStageState(uint32_t st, uint32_t t, uint32_t& v) const override {
        return inner_.getTextureStageState(st, t, v);
    }
    plat::GfxResult setSamplerState(uint32_t s, uint32_t t, uint32_t v) override {
        if (s == 0 && t == plat::D3DSAMP_MAGFILTER) linear_ = v == plat::D3DTEXF_LINEAR;
        return inner_.setSamplerState(s, t, v);
    }
    plat::GfxResult setTexture(uint32_t stage, plat::GraphicsTexture* texture) override {
        if (stage == 0) texture_ = texture;
        return inner_.setTexture(stage, texture);
    }
    plat::GfxResult setTransform(uint32_t slot, const float m[16]) override { return inner_.setTransform(slot, m); }
    plat::GfxResult getTransform(uint32_t slot, float m[16]) const override { return inner_.getTransform(slot, m); }
    plat::GfxResult setFVF(uint32_t fvf) override { return inner_.setFVF(fvf); }
    plat::GfxResult setStreamSource(uint32_t stream, plat::GraphicsVertexBuffer* buffer, uint32_t offset,
                                    uint32_t stride) override {
        if (stream == 0) stream_ = buffer, offset_ = offset;
        return inner_.setStreamSource(stream, buffer, offset, stride);
    }
    plat::GfxResult drawPrimitive(uint32_t type, uint32_t start, uint32_t count) override {
        note(type, start, count);
        return inner_.drawPrimitive(type, start, count);
    }
    plat::GfxResult validateDevice(uint32_t& passes) override { return inner_.validateDevice(passes); }
    uint32_t getAvailableTextureMem() const override { return inner_.getAvailableTextureMem(); }
    void setGammaRamp(uint32_t c, uint32_t f, const plat::GammaRamp& r) override { inner_.setGammaRamp(c, f, r); }
    plat::GfxResult createTexture(uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, plat::D3DFORMAT format,
                                  uint32_t pool, std::unique_ptr<plat::GraphicsTexture>& texture) override {
        return inner_.createTexture(w, h, levels, usage, format, pool, texture);
    }
    plat::GfxResult createVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool,
                                       std::unique_ptr<plat::GraphicsVertexBuffer>& buffer) override {
        return inner_.createVertexBuffer(length, usage, fvf, pool, buffer);
    }
    plat::GfxResult captureBackBuffer(std::vector<uint32_t>& pixels, uint32_t& w, uint32_t& h) override {
        return inner_.captureBackBuffer(pixels, w, h);
    }

private:
    uint32_t state(uint32_t s) const {
        uint32_t v = 0;
        inner_.getRenderState(s, v);
        return v;
    }
    uint32_t stage(uint32_t t) const {
        uint32_t v = 0;
        inner_.getTextureStageState(0, t, v);
        return v;
    }
    // The colour the texel is multiplied by, for an operation on (texture, argument 2).
    static void factorOf(uint32_t op, uint32_t arg2, uint32_t factor, uint32_t diffuse, float out[4], int from,
                         int count) {
        const uint32_t which = arg2 & plat::D3DTA_SELECTMASK;
        const uint32_t c = op == plat::D3DTOP_SELECTARG1 ? 0xFFFFFFFFu : which == plat::D3DTA_TFACTOR ? factor : diffuse;
        const float channels[4] = {float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f,
                                   float(c & 0xFF) / 255.0f, float(c >> 24) / 255.0f};
        for (int i = from; i < from + count; ++i) out[i] = channels[i];
    }

    void note(uint32_t type, uint32_t start, uint32_t count) {
        if (!stream_ || count == 0) return;
        uint32_t vertices = 0;
        if (type == plat::D3DPT_TRIANGLELIST)
            vertices = count * 3;
        else if (type == plat::D3DPT_TRIANGLESTRIP || type == plat::D3DPT_TRIANGLEFAN)
            vertices = count + 2;
        else
            return; // points and lines: none in these frames
        void* data = nullptr;
        const uint32_t bytes = vertices * uint32_t(sizeof(plat::Vertex));
        if (stream_->lock(offset_ + start * uint32_t(sizeof(plat::Vertex)), bytes, &data, plat::D3DLOCK_READONLY) !=
            plat::D3D_OK)
            return;
        std::vector<plat::Vertex> source(vertices);
        std::memcpy(source.data(), data, bytes);
        stream_->unlock();

        float world[16], view[16], projection[16], wv[16], m[16];
        inner_.getTransform(plat::D3DTS_WORLD, world);
        inner_.getTransform(plat::D3DTS_VIEW, view);
        inner_.getTransform(plat::D3DTS_PROJECTION, projection);
        multiply(world, view, wv);
        multiply(wv, projection, m);
        plat::Viewport viewport;
        inner_.getViewport(viewport);

        RunStates states;
        states.texture = texture_;
        states.blend = state(plat::D3DRS_ALPHABLENDENABLE) != 0;
        states.sourceBlend = state(plat::D3DRS_SRCBLEND);
        states.destinationBlend = state(plat::D3DRS_DESTBLEND);
        states.linear = linear_;
        const uint32_t factor = state(plat::D3DRS_TEXTUREFACTOR);

        auto clip = [&](const plat::Vertex& v) {
            ClipVertex c;
            c.x = v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12];
            c.y = v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13];
            const float z = v.x * m[2] + v.y * m[6] + v.z * m[10] + m[14];
            c.w = v.x * m[3] + v.y * m[7] + v.z * m[11] + m[15];
            // Direct3D's pixel centres, and its depth range, as the engine's device maps them.
            c.x += c.w / float(viewport.Width);
            c.y -= c.w / float(viewport.Height);
            c.z = 2.0f * z - c.w;
            float colour[4];
            if (texture_) {
                factorOf(stage(plat::D3DTSS_COLOROP), stage(plat::D3DTSS_COLORARG2), factor, v.colour, colour, 0, 3);
                factorOf(stage(plat::D3DTSS_ALPHAOP), stage(plat::D3DTSS_ALPHAARG2), factor, v.colour, colour, 3, 1);
            } else {
                factorOf(plat::D3DTOP_MODULATE, plat::D3DTA_DIFFUSE, factor, v.colour, colour, 0, 4);
            }
            c.r = colour[0], c.g = colour[1], c.b = colour[2], c.a = colour[3];
            c.u = v.u, c.v = v.v;
            return c;
        };
        std::vector<ClipVertex> triangles;
        for (uint32_t t = 0; t < count; ++t) {
            uint32_t a = 3 * t, b = 3 * t + 1, c = 3 * t + 2;
            if (type == plat::D3DPT_TRIANGLESTRIP) a = t + (t & 1), b = t + 1 - (t & 1), c = t + 2;
            if (type == plat::D3DPT_TRIANGLEFAN) a = 0, b = t + 1, c = t + 2;
            for (uint32_t i : {a, b, c}) triangles.push_back(clip(source[i]));
        }
        if (frame_.runs.empty() || !(frame_.runs.back().states == states))
            frame_.runs.push_back({states, uint32_t(frame_.vertices.size()), 0});
        frame_.runs.back().count += uint32_t(triangles.size());
        frame_.vertices.insert(frame_.vertices.end(), triangles.begin(), triangles.end());
    }

    static void multiply(const float a[16], const float b[16], float out[16]) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) sum += a[r * 4 + k] * b[k * 4 + c];
                out[r * 4 + c] = sum;
            }
    }

    plat::GraphicsDevice& inner_;
    RecordedFrame& frame_;
    plat::GraphicsTexture* texture_ = nullptr;
    plat::GraphicsVertexBuffer* stream_ = nullptr;
    uint32_t offset_ = 0;
    bool linear_;
};

// The recorded frame drawn with plain GL: one vertex buffer, one program, one texture bind and
// blend set-up per run.
class HandWrittenFrame {
public:
    // Made in the device's GL context; `failure` says why when it cannot be.
    HandWrittenFrame(const RecordedFrame& frame, std::string& failure) : frame_(frame) {
        if (!load()) {
            failure = "the GL library lacks an entry point of version 3.3";
            return;
        }
        const char* vertexCode = "#version 330 core\n"
                                 "layout(location = 0) in vec4 position;\n"
                                 "layout(location = 1) in vec4 colour;\n"
                                 "layout(location = 2) in vec2 texCoord;\n"
                                 "out vec4 tint;\n"
                                 "out vec2 uv;\n"
                                 "void main() { gl_Position = position; tint = colour; uv = texCoord; }\n";
        const char* fragmentCode = "#version 330 core\n"
                                   "in vec4 tint;\n"
                                   "in vec2 uv;\n"
                                   "uniform sampler2D picture;\n"
                                   "out vec4 result;\n"
                                   "void main() { result = texture(picture, uv) * tint; }\n";
        program_ = gl.CreateProgram();
        for (auto [kind, code] : {std::pair{GL_VERTEX_SHADER_, vertexCode}, std::pair{GL_FRAGMENT_SHADER_, fragmentCode}}) {
            const unsigned shader = gl.CreateShader(kind);
            gl.ShaderSource(shader, 1, &code, nullptr);
            gl.CompileShader(shader);
            gl.AttachShader(program_, shader);
            gl.DeleteShader(shader);
        }
        gl.LinkProgram(program_);
        int linked = 0;
        gl.GetProgramiv(program_, GL_LINK_STATUS_, &linked);
        if (!linked) {
            failure = "the hand-written frame's program did not link";
            return;
        }
        gl.GenVertexArrays(1, &vertexArray_);
        gl.BindVertexArray(vertexArray_);
        gl.GenBuffers(1, &buffer_);
        gl.BindBuffer(GL_ARRAY_BUFFER_, buffer_);
        gl.BufferData(GL_ARRAY_BUFFER_, long(frame.vertices.size() * sizeof(ClipVertex)), frame.vertices.data(),
                      GL_STATIC_DRAW_);
        const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
        for (unsigned i = 0; i < 3; ++i) gl.EnableVertexAttribArray(i);
        gl.VertexAttribPointer(0, 4, GL_FLOAT_, 0, sizeof(ClipVertex), at(0));
        gl.VertexAttribPointer(1, 4, GL_FLOAT_, 0, sizeof(ClipVertex), at(16));
        gl.VertexAttribPointer(2, 2, GL_FLOAT_, 0, sizeof(ClipVertex), at(32));
        gl.BindVertexArray(0);
        // The pictures, copied from the engine's textures; a white texel for untextured draws.
        const uint32_t white = 0xFFFFFFFFu;
        textures_[nullptr] = makeTexture(1, 1, &white);
        for (const RecordedFrame::Run& run : frame.runs) {
            auto* texture = const_cast<plat::GraphicsTexture*>(run.states.texture);
            if (!texture || textures_.count(texture)) continue;
            plat::LockedRect locked;
            if (texture->lockRect(locked, nullptr, plat::D3DLOCK_READONLY) != plat::D3D_OK) {
                failure = "a texture of the recorded frame could not be read";
                return;
            }
            std::vector<uint32_t> pixels(size_t(texture->width()) * texture->height());
            for (uint32_t y = 0; y < texture->height(); ++y)
                std::memcpy(pixels.data() + size_t(y) * texture->width(),
                            static_cast<const uint8_t*>(locked.pBits) + size_t(y) * size_t(locked.Pitch),
                            texture->width() * 4);
            texture->unlockRect();
            textures_[texture] = makeTexture(texture->width(), texture->height(), pixels.data());
        }
        gl.GenSamplers(1, &nearest_);
        gl.GenSamplers(1, &linear_);
        for (auto [sampler, filter] : {std::pair{nearest_, GL_NEAREST_}, std::pair{linear_, GL_LINEAR_}}) {
            gl.SamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER_, filter);
            gl.SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER_, filter);
        }
        gl.UseProgram(program_);
        gl.Uniform1i(gl.GetUniformLocation(program_, "picture"), 0);
        ready_ = true;
    }
    ~HandWrittenFrame() {
        if (!gl.DeleteTextures) return;
        for (auto& [texture, name] : textures_) gl.DeleteTextures(1, &name);
        if (buffer_) gl.DeleteBuffers(1, &buffer_);
        if (vertexArray_) gl.DeleteVertexArrays(1, &vertexArray_);
        if (nearest_) gl.DeleteSamplers(1, &nearest_);
        if (linear_) gl.DeleteSamplers(1, &linear_);
        if (program_) gl.DeleteProgram(program_);
    }
    bool ready() const { return ready_; }

    // Clears and draws into whatever the device draws into; the device's own GL state is put
    // back afterwards (it sets its program, buffers and textures again at its next draw).
    void draw() {
        int sampler = 0, activeTexture = 0;
        gl.GetIntegerv(GL_ACTIVE_TEXTURE_, &activeTexture);
        gl.ActiveTexture(GL_TEXTURE0_);
        gl.GetIntegerv(GL_SAMPLER_BINDING_, &sampler);
        const uint32_t c = frame_.clearColour;
        gl.ClearColor(float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f, float(c & 0xFF) / 255.0f,
                      float(c >> 24) / 255.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT_);
        gl.UseProgram(program_);
        gl.BindVertexArray(vertexArray_);
        gl.Disable(GL_CULL_FACE_);
        for (const RecordedFrame::Run& run : frame_.runs) {
            gl.BindTexture(GL_TEXTURE_2D_, textures_[run.states.texture]);
            gl.BindSampler(0, run.states.linear ? linear_ : nearest_);
            if (run.states.blend) {
                gl.Enable(GL_BLEND_);
                gl.BlendFunc(blendFactor(run.states.sourceBlend), blendFactor(run.states.destinationBlend));
            } else {
                gl.Disable(GL_BLEND_);
            }
            gl.DrawArrays(GL_TRIANGLES_, int(run.first), int(run.count));
        }
        gl.BindSampler(0, unsigned(sampler));
        gl.ActiveTexture(unsigned(activeTexture));
    }

private:
    static constexpr unsigned GL_VERTEX_SHADER_ = 0x8B31, GL_FRAGMENT_SHADER_ = 0x8B30, GL_LINK_STATUS_ = 0x8B82,
                              GL_ARRAY_BUFFER_ = 0x8892, GL_STATIC_DRAW_ = 0x88E4, GL_FLOAT_ = 0x1406,
                              GL_TEXTURE_2D_ = 0x0DE1, GL_RGBA8_ = 0x8058, GL_BGRA_ = 0x80E1,
                              GL_UNSIGNED_BYTE_ = 0x1401, GL_TEXTURE_MIN_FILTER_ = 0x2801,
                              GL_TEXTURE_MAG_FILTER_ = 0x2800, GL_NEAREST_ = 0x2600, GL_LINEAR_ = 0x2601,
                              GL_TEXTURE_MAX_LEVEL_ = 0x813D, GL_COLOR_BUFFER_BIT_ = 0x4000, GL_BLEND_ = 0x0BE2,
                              GL_CULL_FACE_ = 0x0B44, GL_TRIANGLES_ = 0x0004, GL_ACTIVE_TEXTURE_ = 0x84E0,
                              GL_TEXTURE0_ = 0x84C0, GL_SAMPLER_BINDING_ = 0x8919, GL_ZERO_ = 0, GL_ONE_ = 1,
                              GL_SRC_ALPHA_ = 0x0302, GL_ONE_MINUS_SRC_ALPHA_ = 0x0303, GL_SRC_COLOR_ = 0x0300,
                              GL_ONE_MINUS_SRC_COLOR_ = 0x0301, GL_DST_COLOR_ = 0x0306,
                              GL_ONE_MINUS_DST_COLOR_ = 0x0307;

    static unsigned blendFactor(uint32_t d3d) {
        switch (d3d) {
        case plat::D3DBLEND_ZERO:
            return GL_ZERO_;
        case plat::D3DBLEND_SRCCOLOR:
            return GL_SRC_COLOR_;
        case plat::D3DBLEND_INVSRCCOLOR:
            return GL_ONE_MINUS_SRC_COLOR_;
        case plat::D3DBLEND_SRCALPHA:
            return GL_SRC_ALPHA_;
        case plat::D3DBLEND_INVSRCALPHA:
            return GL_ONE_MINUS_SRC_ALPHA_;
        case plat::D3DBLEND_DESTCOLOR:
            return GL_DST_COLOR_;
        case plat::D3DBLEND_INVDESTCOLOR:
            return GL_ONE_MINUS_DST_COLOR_;
        default:
            return GL_ONE_;
        }
    }

    unsigned makeTexture(uint32_t w, uint32_t h, const uint32_t* pixels) {
        unsigned name = 0;
        gl.GenTextures(1, &name);
        gl.BindTexture(GL_TEXTURE_2D_, name);
        gl.TexParameteri(GL_TEXTURE_2D_, GL_TEXTURE_MAX_LEVEL_, 0);
        gl.TexImage2D(GL_TEXTURE_2D_, 0, int(GL_RGBA8_), int(w), int(h), 0, GL_BGRA_, GL_UNSIGNED_BYTE_, pixels);
        return name;
    }

    // The entry points, looked up in the current context.
    struct Functions {
        unsigned (*CreateProgram)();
        unsigned (*CreateShader)(unsigned);
        void (*ShaderSource)(unsigned, int, const char* const*, const int*);
        void (*CompileShader)(unsigned);
        void (*AttachShader)(unsigned, unsigned);
        void (*DeleteShader)(unsigned);
        void (*LinkProgram)(unsigned);
        void (*GetProgramiv)(unsigned, unsigned, int*);
        void (*UseProgram)(unsigned);
        int (*GetUniformLocation)(unsigned, const char*);
        void (*Uniform1i)(int, int);
        void (*DeleteProgram)(unsigned);
        void (*GenVertexArrays)(int, unsigned*);
        void (*BindVertexArray)(unsigned);
        void (*DeleteVertexArrays)(int, const unsigned*);
        void (*GenBuffers)(int, unsigned*);
        void (*BindBuffer)(unsigned, unsigned);
        void (*BufferData)(unsigned, long, const void*, unsigned);
        void (*DeleteBuffers)(int, const unsigned*);
        void (*EnableVertexAttribArray)(unsigned);
        void (*VertexAttribPointer)(unsigned, int, unsigned, unsigned char, int, const void*);
        void (*GenTextures)(int, unsigned*);
        void (*BindTexture)(unsigned, unsigned);
        void (*TexParameteri)(unsigned, unsigned, int);
        void (*TexImage2D)(unsigned, int, int, int, int, int, unsigned, unsigned, const void*);
        void (*DeleteTextures)(int, const unsigned*);
        void (*GenSamplers)(int, unsigned*);
        void (*SamplerParameteri)(unsigned, unsigned, int);
        void (*BindSampler)(unsigned, unsigned);
        void (*DeleteSamplers)(int, const unsigned*);
        void (*ActiveTexture)(unsigned);
        void (*GetIntegerv)(unsigned, int*);
        void (*ClearColor)(float, float, float, float);
        void (*Clear)(unsigned);
        void (*Enable)(unsigned);
        void (*Disable)(unsigned);
        void (*BlendFunc)(unsigned, unsigned);
        void (*DrawArrays)(unsigned, int, int);
    } gl{};

    bool load() {
        bool complete = true;
        auto get = [&complete](auto& entry, const char* name) {
            entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(SDL_GL_GetProcAddress(name));
            complete = complete && entry != nullptr;
        };
        get(gl.CreateProgram, "glCreateProgram");
        get(gl.CreateShader, "glCreateShader");
        get(gl.ShaderSource, "glShaderSource");
        get(gl.CompileShader, "glCompileShader");
        get(gl.AttachShader, "glAttachShader");
        get(gl.DeleteShader, "glDeleteShader");
        get(gl.LinkProgram, "glLinkProgram");
        get(gl.GetProgramiv, "glGetProgramiv");
        get(gl.UseProgram, "glUseProgram");
        get(gl.GetUniformLocation, "glGetUniformLocation");
        get(gl.Uniform1i, "glUniform1i");
        get(gl.DeleteProgram, "glDeleteProgram");
        get(gl.GenVertexArrays, "glGenVertexArrays");
        get(gl.BindVertexArray, "glBindVertexArray");
        get(gl.DeleteVertexArrays, "glDeleteVertexArrays");
        get(gl.GenBuffers, "glGenBuffers");
        get(gl.BindBuffer, "glBindBuffer");
        get(gl.BufferData, "glBufferData");
        get(gl.DeleteBuffers, "glDeleteBuffers");
        get(gl.EnableVertexAttribArray, "glEnableVertexAttribArray");
        get(gl.VertexAttribPointer, "glVertexAttribPointer");
        get(gl.GenTextures, "glGenTextures");
        get(gl.BindTexture, "glBindTexture");
        get(gl.TexParameteri, "glTexParameteri");
        get(gl.TexImage2D, "glTexImage2D");
        get(gl.DeleteTextures, "glDeleteTextures");
        get(gl.GenSamplers, "glGenSamplers");
        get(gl.SamplerParameteri, "glSamplerParameteri");
        get(gl.BindSampler, "glBindSampler");
        get(gl.DeleteSamplers, "glDeleteSamplers");
        get(gl.ActiveTexture, "glActiveTexture");
        get(gl.GetIntegerv, "glGetIntegerv");
        get(gl.ClearColor, "glClearColor");
        get(gl.Clear, "glClear");
        get(gl.Enable, "glEnable");
        get(gl.Disable, "glDisable");
        get(gl.BlendFunc, "glBlendFunc");
        get(gl.DrawArrays, "glDrawArrays");
        return complete;
    }

    const RecordedFrame& frame_;
    std::map<const plat::GraphicsTexture*, unsigned> textures_;
    unsigned program_ = 0, vertexArray_ = 0, buffer_ = 0, nearest_ = 0, linear_ = 0;
    bool ready_ = false;
};

} // namespace hand_frame
