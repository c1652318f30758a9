#include "GlUploadThread.h"

#include <utility>

#include "LeakCheckPause.h"

namespace plat::detail {

namespace {

// What the spare buffers may hold together: a few frames' shares of pictures sent ahead.
constexpr size_t kKeptBytes = size_t(4) << 20;

} // namespace

std::unique_ptr<GlUploadThread> GlUploadThread::start(const GlFunctions& gl) {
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
    std::unique_ptr<GlUploadThread> self(new GlUploadThread(gl, hidden, own));
    self->thread_ = std::thread(&GlUploadThread::run, self.get());
    std::unique_lock<std::mutex> lock(self->mutex_);
    self->changed_.wait(lock, [&] { return self->started_ != 0; });
    if (self->started_ < 0) {
        lock.unlock();
        return nullptr; // the destructor ends the thread and releases the context
    }
    return self;
}

GlUploadThread::GlUploadThread(const GlFunctions& gl, SDL_Window* window, SDL_GLContext context)
    : gl_(gl), window_(window), context_(context) {}

GlUploadThread::~GlUploadThread() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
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

// The smallest spare buffer that holds `count` pixels, else a new one: what is copied into a
// spare one touches no fresh memory.
GlUploadThread::Buffer GlUploadThread::take(size_t count) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        auto best = spare_.end();
        for (auto it = spare_.begin(); it != spare_.end(); ++it)
            if (it->capacity >= count && (best == spare_.end() || it->capacity < best->capacity)) best = it;
        if (best != spare_.end()) {
            Buffer buffer = std::move(*best);
            spare_.erase(best);
            spareBytes_ -= buffer.capacity * sizeof(uint32_t);
            return buffer;
        }
    }
    return Buffer{std::unique_ptr<uint32_t[]>(new uint32_t[count]), count};
}

void GlUploadThread::giveBack(Buffer buffer) {
    Buffer dropped;
    const std::lock_guard<std::mutex> lock(mutex_);
    keep(std::move(buffer), dropped);
}

// Called under the lock. A buffer beyond what is kept goes to `dropped`, which the caller
// frees outside the lock.
void GlUploadThread::keep(Buffer buffer, Buffer& dropped) {
    const size_t bytes = buffer.capacity * sizeof(uint32_t);
    if (!buffer.pixels) return;
    if (spareBytes_ + bytes <= kKeptBytes) {
        spareBytes_ += bytes;
        spare_.push_back(std::move(buffer));
    } else {
        dropped = std::move(buffer);
    }
}

void GlUploadThread::run() {
    const LeakCheckPause driverThread; // what the driver allocates for this thread's context
    const bool current = SDL_GL_MakeCurrent(window_, context_) == 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        started_ = current ? 1 : -1;
    }
    changed_.notify_all();
    if (!current) return;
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
                       GL_UNSIGNED_BYTE, job.buffer.pixels ? job.buffer.pixels.get() : zeros_.get(count));
        gl_.BindTexture(GL_TEXTURE_2D, 0);
        // Done here before the other context binds the texture again and sees it.
        gl_.Finish();
        Buffer dropped; // freed here, outside the lock
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            doneTicket_ = job.ticket;
            keep(std::move(job.buffer), dropped);
        }
        changed_.notify_all();
    }
    SDL_GL_MakeCurrent(window_, nullptr);
}

} // namespace plat::detail
