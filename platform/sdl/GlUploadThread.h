// Makes large textures' storage on a thread of its own, in a second GL context that shares
// the program's textures. A driver makes a texture's storage in fresh memory, which it clears
// and faults in page by page before copying the pixels there: for a picture sent to the card
// ahead of its first use (a share of a planet's pictures each frame) that is most of the frame
// that sends it. Here the frame only copies the pixels into a block of staging memory that the
// thread made before play, and the thread makes the storage from it meanwhile.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "GlFunctions.h"
#include "ZeroPixels.h"
#include "plat/detail/StagingMemory.h"

namespace plat::detail {

class GlUploadThread {
public:
    // Textures of fewer pixels are made on the caller's thread: the copy and the hand-over
    // would cost more than the driver's making of them, and a small texture (a line of text) is
    // often drawn in the frame that makes it, which would then wait for the thread.
    static constexpr uint64_t kThreadedPixels = 256 * 256;

    // The thread and its context, or null where the driver or the window system offers no
    // second context (uploads then stay on the caller's thread). Called on the thread whose
    // context is current, which stays current. The thread first makes `stagingBytes` of staging
    // memory (see take), so that the caller's thread meets none of its pages fresh.
    static std::unique_ptr<GlUploadThread> start(const GlFunctions& gl, size_t stagingBytes);
    // Makes what is queued, then ends the thread and releases its context.
    ~GlUploadThread();
    GlUploadThread(const GlUploadThread&) = delete;
    GlUploadThread& operator=(const GlUploadThread&) = delete;

    // Pixels on their way to the thread. A buffer that is dropped, handed over or not, returns
    // to the staging memory.
    using Buffer = StagingMemory::Block;
    // A buffer for `count` pixels, its contents undefined: a block of the staging memory where
    // it has room (once the thread has made it), else of the heap.
    Buffer take(size_t count) { return staging_->take(count); }
    // Queues the making of texture `name`'s storage, width x height BGRA pixels, from `pixels`
    // (its rows width pixels apart), or transparent black when it holds none. The texture is not
    // drawn, read or written before finish() with the returned ticket.
    uint64_t makeStorage(GLuint name, uint32_t width, uint32_t height, Buffer pixels);
    // Returns once the storage of `ticket` is made. Bound again in the caller's context, the
    // texture then shows it.
    void finish(uint64_t ticket);
    // Returns once the thread has made its staging memory. For tests.
    void waitForStaging();
    // The bytes of the buffers taken from the heap so far (see take). For tests.
    size_t stagingHeapBytes() const { return staging_->heapBytes(); }

private:
    struct Job {
        uint64_t ticket = 0;
        GLuint name = 0;
        uint32_t width = 0, height = 0;
        Buffer buffer;
    };

    GlUploadThread(const GlFunctions& gl, SDL_Window* window, SDL_GLContext context, size_t stagingBytes);
    void run();

    const GlFunctions gl_;
    SDL_Window* window_;    // a hidden window of the thread's own, which its context is current with
    SDL_GLContext context_; // the thread's context, sharing the program's textures
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    // Shared with the buffers out, which may outlive the thread.
    const std::shared_ptr<StagingMemory> staging_;
    ZeroPixels zeros_; // the thread's own
    uint64_t lastTicket_ = 0, doneTicket_ = 0;
    int started_ = 0; // 1 once the thread's context is current, -1 when it could not be
    bool stagingMade_ = false;
    bool stopping_ = false;
    bool ended_ = false; // the thread has left run()
};

} // namespace plat::detail
