#include "GlUploadThread.h"

#include <chrono>
#include <utility>

#include "LeakCheckPause.h"
#include "X11DisplayLoss.h"
#include "plat/WayOut.h"

namespace plat::detail {

std::unique_ptr<GlUploadThread> GlUploadThread::start(const GlFunctions& gl, size_t stagingBytes) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (!window || !context) return nullptr;
    const LeakCheckPause driverObjects; // the window system's and the driver's, kept for the process
    // A window of its own: a window's surface may be current on one thread only.
    SDL_Window* hidden = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!hidden) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_GLContext own = SDL_GL_CreateContext(hidden);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    // Making a context makes it current: the program's is made current again.
    SDL_GL_MakeCurrent(window, context);
    if (!own) {
        SDL_DestroyWindow(hidden);
        return nullptr;
    }
    std::unique_ptr<GlUploadThread> self(new GlUploadThread(gl, hidden, own, stagingBytes));
    self->thread_ = std::thread(&GlUploadThread::run, self.get());
    std::unique_lock<std::mutex> lock(self->mutex_);
    self->changed_.wait(lock, [&] { return self->started_ != 0; });
    if (self->started_ < 0) {
        lock.unlock();
        return nullptr; // the destructor ends the thread and releases the context
    }
    return self;
}

GlUploadThread::GlUploadThread(const GlFunctions& gl, SDL_Window* window, SDL_GLContext context,
                               size_t stagingBytes)
    : gl_(gl), window_(window), context_(context), staging_(StagingMemory::reserve(stagingBytes)) {}

GlUploadThread::~GlUploadThread() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) {
        // On the program's way out no longer than its waits: a thread that a lost display holds
        // inside the X library is left, with its context and window (releasing them would wait
        // on the same display).
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (ended_) break;
            const int64_t end = wayOutWaitsEnd();
            if (x11ConnectionLost() || (end != 0 && monotonicMilliseconds() >= end)) {
                lock.unlock();
                thread_.detach();
                return;
            }
            changed_.wait_for(lock, std::chrono::milliseconds(100));
        }
        lock.unlock();
        thread_.join();
    }
    const LeakCheckPause driverObjects;
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

uint64_t GlUploadThread::makeStorage(GLuint name, uint32_t width, uint32_t height, Buffer pixels) {
    uint64_t ticket = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ticket = ++lastTicket_;
        jobs_.push_back(Job{ticket, name, width, height, std::move(pixels)});
    }
    changed_.notify_all();
    return ticket;
}

void GlUploadThread::finish(uint64_t ticket) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return doneTicket_ >= ticket; });
}

void GlUploadThread::waitForStaging() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return stagingMade_; });
}

void GlUploadThread::run() {
    const LeakCheckPause driverThread; // what the driver allocates for this thread's context
    const bool current = SDL_GL_MakeCurrent(window_, context_) == 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        started_ = current ? 1 : -1;
        ended_ = !current;
    }
    changed_.notify_all();
    if (!current) return;
    // Behind the loading screen, while the caller's thread goes on: its faults are this thread's.
    staging_->makeResident();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stagingMade_ = true;
    }
    changed_.notify_all();
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        const size_t count = size_t(job.width) * job.height;
        gl_.BindTexture(GL_TEXTURE_2D, job.name);
        gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(job.width), GLsizei(job.height), 0, GL_BGRA,
                       GL_UNSIGNED_BYTE, job.buffer ? job.buffer.pixels() : zeros_.get(count));
        gl_.BindTexture(GL_TEXTURE_2D, 0);
        // Done here before the other context binds the texture again and sees it.
        gl_.Finish();
        job.buffer = {}; // back to the staging memory
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            doneTicket_ = job.ticket;
        }
        changed_.notify_all();
    }
    SDL_GL_MakeCurrent(window_, nullptr);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
    }
    changed_.notify_all();
}

} // namespace plat::detail
