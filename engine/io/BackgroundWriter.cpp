// The writer thread of the player's files and the hand-over of its outcomes.
#include "io/BackgroundWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "base/Text.h"
#include "plat/SystemInfo.h"
#include "plat/WayOut.h"

namespace {

// Smaller bytes come from the heap's own free memory: only large ones are kept as spare (the
// heap maps those afresh each time, a page fault per 4 KiB written).
constexpr size_t kLeastSpare = 64 * 1024;

// When the waits of an exit or a writer's end give up: the way out's bound where it has begun,
// else as long from now.
int64_t endOfExitWaits() {
    const int64_t wayOut = plat::wayOutWaitsEnd();
    return wayOut != 0 ? wayOut : plat::monotonicMilliseconds() + plat::kWayOutWaitMilliseconds;
}

// Kept, never destroyed: a parent's shared part as a forked child finds it.
template <class T> void keepUntouched(std::unique_ptr<T> parts) {
    static auto* kept = new std::vector<std::unique_ptr<T>>();
    kept->push_back(std::move(parts));
}

} // namespace

BackgroundWriter& BackgroundWriter::shared() {
    // Never destroyed: destroyed as a static, it went before the static objects made earlier
    // (the game object, which saves as it goes at an exit() that a library calls), which then
    // waited on its freed mutex for good. Its exit hook runs before those objects go, and only
    // writes what is queued.
    static BackgroundWriter* const writer = [] {
        auto* made = new BackgroundWriter();
        std::atexit([] {
            BackgroundWriter& self = shared();
            if (self.parts_ && self.process_ == plat::processId() &&
                !self.waitUntilIdle(endOfExitWaits()))
                self.reportUnfinished();
        });
        return made;
    }();
    return *writer;
}

BackgroundWriter::~BackgroundWriter() {
    if (!parts_) return;
    if (process_ != plat::processId()) {
        keepUntouched(std::move(parts_));
        return;
    }
    const bool idle = waitUntilIdle(endOfExitWaits());
    {
        const std::lock_guard<std::mutex> lock(parts_->mutex);
        parts_->stopping = true;
    }
    parts_->wake.notify_all();
    if (idle) {
        parts_->thread->join();
        return;
    }
    // A write that does not end: its thread is left with what it shares, and the end goes on.
    reportUnfinished();
    parts_->thread->detach();
    keepUntouched(std::move(parts_));
}

BackgroundWriter::Shared& BackgroundWriter::currentParts() {
    if (parts_ && process_ == plat::processId()) return *parts_;
    if (parts_) keepUntouched(std::move(parts_));
    process_ = plat::processId();
    parts_ = std::make_unique<Shared>();
    Shared& parts = *parts_;
    parts.thread = std::make_unique<std::thread>([&parts] { run(parts); });
    return parts;
}

BackgroundWriter::Bytes BackgroundWriter::copyOf(const void* data, size_t size) {
    Bytes bytes;
    if (!inline_ && size >= kLeastSpare) {
        Shared& parts = currentParts();
        const std::lock_guard<std::mutex> lock(parts.mutex);
        // The smallest that holds it, and none twice its size: a saved game taking the
        // profiles' memory would send the profiles to fresh pages.
        auto best = parts.spare.end();
        for (auto it = parts.spare.begin(); it != parts.spare.end(); ++it)
            if (it->capacity() >= size && it->capacity() / 2 <= size &&
                (best == parts.spare.end() || it->capacity() < best->capacity()))
                best = it;
        if (best != parts.spare.end()) {
            bytes = std::move(*best);
            parts.spare.erase(best);
        }
    }
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes.assign(begin, begin + size);
    return bytes;
}

void BackgroundWriter::reserve(size_t size, int count) {
    if (inline_) return;
    Shared& parts = currentParts();
    const std::lock_guard<std::mutex> lock(parts.mutex);
    for (const Bytes& spare : parts.spare)
        if (spare.capacity() >= size) --count;
    // Written now, so that their pages are in (zeros could be left to fresh pages unwritten).
    for (; count > 0; --count) giveBack(parts, Bytes(size, 1));
}

void BackgroundWriter::handBack(Bytes& bytes) {
    // Inline, the game thread's copies take no kept memory.
    if (inline_ || !parts_ || process_ != plat::processId()) return;
    Shared& parts = *parts_;
    const std::lock_guard<std::mutex> lock(parts.mutex);
    giveBack(parts, std::move(bytes));
    bytes = Bytes();
}

void BackgroundWriter::giveBack(Shared& parts, Bytes bytes) {
    constexpr size_t kMostSpare = 4;
    if (bytes.capacity() < kLeastSpare) return;
    bytes.clear();
    if (parts.spare.size() < kMostSpare) {
        parts.spare.push_back(std::move(bytes));
        return;
    }
    // The smallest one goes.
    auto smallest = parts.spare.begin();
    for (auto it = parts.spare.begin(); it != parts.spare.end(); ++it)
        if (it->capacity() < smallest->capacity()) smallest = it;
    if (smallest->capacity() < bytes.capacity()) *smallest = std::move(bytes);
}

void BackgroundWriter::queue(Bytes bytes, Work work, Done done, const std::string& file) {
    ++handedOver_;
    if (inline_) {
        const Outcome outcome = work(bytes);
        if (done) done(outcome);
        return;
    }
    deliver();
    Shared& parts = currentParts();
    // The replaced write's work goes out of scope here, after the lock (its copies are freed
    // on this thread, as the writer frees a finished work's).
    Work replacedWork;
    {
        const std::lock_guard<std::mutex> lock(parts.mutex);
        if (!file.empty()) {
            const auto older =
                std::find_if(parts.queued.begin(), parts.queued.end(), [&file](const Job& job) { return job.file == file; });
            if (older != parts.queued.end()) {
                giveBack(parts, std::move(older->bytes));
                replacedWork = std::move(older->work);
                if (older->done) {
                    // Both are told the newer write's outcome, the older first, as they were queued.
                    done = [first = std::move(older->done), second = std::move(done)](const Outcome& outcome) {
                        first(outcome);
                        if (second) second(outcome);
                    };
                }
                parts.queued.erase(older);
                ++replaced_;
            }
        }
        parts.queued.push_back(Job{file, std::move(bytes), std::move(work), std::move(done), Outcome{}});
    }
    parts.wake.notify_one();
}

void BackgroundWriter::run(Shared& parts) {
    std::unique_lock<std::mutex> lock(parts.mutex);
    for (;;) {
        parts.wake.wait(lock, [&parts] { return parts.stopping || !parts.queued.empty(); });
        if (parts.queued.empty()) return;
        Job job = std::move(parts.queued.front());
        parts.queued.pop_front();
        parts.busy = true;
        parts.busyFile = job.file;
        lock.unlock();
        job.outcome = job.work(job.bytes);
        // The copies it held go now, on this thread.
        job.work = nullptr;
        lock.lock();
        giveBack(parts, std::move(job.bytes));
        parts.busy = false;
        parts.finished.push_back(std::move(job));
        parts.idle.notify_all();
    }
}

void BackgroundWriter::deliver() {
    if (!parts_ || process_ != plat::processId()) return;
    std::deque<Job> delivered;
    {
        const std::lock_guard<std::mutex> lock(parts_->mutex);
        delivered.swap(parts_->finished);
    }
    for (Job& job : delivered)
        if (job.done) job.done(job.outcome);
}

bool BackgroundWriter::finish() {
    if (!parts_ || process_ != plat::processId()) return true;
    const bool idle = waitUntilIdle(0);
    if (!idle) reportUnfinished();
    deliver();
    return idle;
}

bool BackgroundWriter::waitUntilIdle(int64_t deadline) {
    std::unique_lock<std::mutex> lock(parts_->mutex);
    // In slices: the way out may begin (on another thread) while this waits.
    for (;;) {
        if (parts_->queued.empty() && !parts_->busy) return true;
        const int64_t end = deadline != 0 ? deadline : plat::wayOutWaitsEnd();
        if (end != 0 && plat::monotonicMilliseconds() >= end) return false;
        parts_->idle.wait_for(lock, std::chrono::milliseconds(100));
    }
}

void BackgroundWriter::reportUnfinished() {
    if (unfinishedReported_) return;
    unfinishedReported_ = true;
    std::string files;
    {
        const std::lock_guard<std::mutex> lock(parts_->mutex);
        const auto add = [&files](const std::string& file) {
            files += (files.empty() ? "" : ", ") + (file.empty() ? std::string("a write of no named file") : file);
        };
        if (parts_->busy) add(parts_->busyFile);
        for (const Job& job : parts_->queued) add(job.file);
    }
    const WString text = formatString(u"WARNING: The program ends without waiting longer for the disk: %s may not "
                                      u"have been written.",
                                      utf8ToWString(files));
    QOV_LOG(u"%s", text);
    std::fprintf(stderr, "RaxVesperil: %s\n", wstringToUtf8(text).c_str());
}

bool BackgroundWriter::pending() {
    if (!parts_ || process_ != plat::processId()) return false;
    const std::lock_guard<std::mutex> lock(parts_->mutex);
    return !parts_->queued.empty() || parts_->busy || !parts_->finished.empty();
}
