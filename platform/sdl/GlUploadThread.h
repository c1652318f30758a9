// Makes large textures' storage on a thread of its own, in a second GL context that shares
// the program's textures. A driver makes a texture's storage in fresh memory, which it clears
// and faults in page by page before copying the pixels there: for a picture sent to the card
// ahead of its first use (a share of a planet's pictures each frame) that is most of the frame
// that sends it. Here the frame only copies the pixels into a buffer the thread keeps and
// hands out again, and the thread makes the storage from it meanwhile.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "GlFunctions.h"
#include "ZeroPixels.h"

namespace plat::detail {

class GlUploadThread {
public:
    // Textures of fewer pixels are made on the caller's thread: the copy and the hand-over
    // would cost more than the driver's making of them, and a small texture (a line of text) is
    // often drawn in the frame that makes it, which would then wait for the thread.
    static constexpr uint64_t kThreadedPixels = 256 * 256;

    // The thread and its context, or null where the driver or the window system offers no
    // second context (uploads then stay on the caller's thread). Called on the thread whose
    // context is current, which stays current.
    static std::unique_ptr<GlUploadThread> start(const GlFunctions& gl);
    // Makes what is queued, then ends the thread and releases its context.
    ~GlUploadThread();
    GlUploadThread(const GlUploadThread&) = delete;
    GlUploadThread& operator=(const GlUploadThread&) = delete;

    // Pixels on their way to the thread: a buffer of `capacity` pixels.
    struct Buffer {
        std::unique_ptr<uint32_t[]> pixels;
        size_t capacity = 0;
    };
    // A buffer for `count` pixels, its contents undefined: a kept one when one is large enough.
    Buffer take(size_t count);
    // Keeps a buffer that was taken and not handed over.
    void giveBack(Buffer buffer);
    // Queues the making of texture `name`'s storage, width x height BGRA pixels, from `pixels`
    // (its rows width pixels apart), or transparent black when it holds none. The texture is not
    // drawn, read or written before finish() with the returned ticket.
    uint64_t makeStorage(GLuint name, uint32_t width, uint32_t height, Buffer pixels);
    // Returns once the storage of `ticket` is made. Bound again in the caller's context, the
    // texture then shows it.
    void finish(uint64_t ticket);

private:
    struct Job {
        uint64_t ticket = 0;
        GLuint name = 0;
        uint32_t width = 0, height = 0;
        Buffer buffer;
    };

    GlUploadThread(const GlFunctions& gl, SDL_Window* window, SDL_GLContext context);
    void run();
    void keep(Buffer buffer, Buffer& dropped);

    const GlFunctions gl_;
    SDL_Window* window_;    // a hidden window of the thread's own, which its context is current with
    SDL_GLContext context_; // the thread's context, sharing the program's textures
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    // Buffers the thread is done with, kept for the next copies up to kKeptBytes.
    std::vector<Buffer> spare_;
    size_t spareBytes_ = 0;
    ZeroPixels zeros_; // the thread's own
    uint64_t lastTicket_ = 0, doneTicket_ = 0;
    int started_ = 0; // 1 once the thread's context is current, -1 when it could not be
    bool stopping_ = false;
};

} // namespace plat::detail
