// The real window: SDL2 with an OpenGL 3.3 core context. Declared here (inside the SDL
// backend only) so that the backend's other parts, such as an error box that wants an owner
// window and the test probe, can reach the SDL handles.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <memory>
#include <string>

#include "plat/Window.h"
#include "plat/detail/CharacterQueue.h"

namespace plat {

class SdlWindow : public Window {
public:
    // The few GL entry points the stand-in drawing path and the probe use, loaded from
    // the context (no link-time GL symbols needed).
    struct Gl {
        void (*viewport)(GLint, GLint, GLsizei, GLsizei) = nullptr;
        void (*disable)(GLenum) = nullptr;
        void (*clearColor)(GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
        void (*clear)(GLbitfield) = nullptr;
        void (*readBuffer)(GLenum) = nullptr;
        void (*readPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*) = nullptr;
        void (*getIntegerv)(GLenum, GLint*) = nullptr;
        const GLubyte* (*getString)(GLenum) = nullptr;
    };

    static std::unique_ptr<Window> create(const WindowShape& shape, std::string& error);
    ~SdlWindow() override;

    // The open SDL window, or null (one window exists at a time).
    static SdlWindow* current();

    bool pollEvent(WindowEvent& event) override;
    char16_t takeCharacter() override { return characters_.take(); }
    bool isForeground() const override;
    bool isMinimised() const override;
    void postClose() override;
    bool touchAvailable() const override { return touchAvailable_; }
    void screenToClient(int& x, int& y) const override;
    void clientSize(int& width, int& height) const override;
    void setClientSize(int width, int height) override;
    void position(int& x, int& y) const override;
    void setPosition(int x, int y) override;
    void showCursor(bool visible) override;
    void warpCursor(int x, int y) override;
    void clear(uint32_t argb) override;
    void present() override;
    std::string driver() const override;

    SDL_Window* handle() const { return window_; }
    const Gl& gl() const { return gl_; }
    // False under the off-screen and dummy drivers, whose GL surface keeps the size the window
    // was created with: there the drawable size SDL reports is not the surface's.
    bool surfaceFollowsSize() const { return !alwaysForeground_; }
    // Whether the window's GL surface has this size in pixels: the drawable size where the
    // surface follows the window, else the size the window was created with.
    bool surfaceHasSize(int width, int height) const;
    // Tests only: act as if a touch device had been present at creation.
    void pretendTouchDevice() { touchAvailable_ = true; }

private:
    SdlWindow() = default;
    bool translate(const SDL_Event& in, WindowEvent& out);
    bool deliverClose(WindowEvent& out);
    // The user's request to close (never after the Close).
    bool deliverCloseAsked(WindowEvent& out);
    TouchRecord touchRecord(const SDL_TouchFingerEvent& finger) const;

    SDL_Window* window_ = nullptr;
    int createdWidth_ = 0, createdHeight_ = 0; // the drawable size at creation
    SDL_GLContext context_ = nullptr;
    Gl gl_;
    detail::CharacterQueue characters_;
    bool touchAvailable_ = false;
    // The offscreen driver has no window manager and never reports focus.
    bool alwaysForeground_ = false;
    bool closeReported_ = false;
};

} // namespace plat
