// The picture decode workers: a queue of jobs served by a fixed number of threads.
#include "render/PictureDecoders.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

class DecodeWorkers {
public:
    DecodeWorkers() {
        // Half the cores (two to four): the game thread and the driver's own threads keep theirs.
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned count = std::clamp(cores / 2, 2u, 4u);
        for (unsigned i = 0; i < count; ++i) std::thread([this] { serve(); }).detach();
    }

    std::future<MemoryImageFile::DecodedImage> run(std::function<MemoryImageFile::DecodedImage()> job) {
        std::packaged_task<MemoryImageFile::DecodedImage()> task(std::move(job));
        std::future<MemoryImageFile::DecodedImage> result = task.get_future();
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(task));
        }
        wake_.notify_one();
        return result;
    }

private:
    void serve() {
        for (;;) {
            std::packaged_task<MemoryImageFile::DecodedImage()> task;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return !queue_.empty(); });
                task = std::move(queue_.front());
                queue_.pop_front();
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<MemoryImageFile::DecodedImage()>> queue_;
};

} // namespace

namespace picture_decoders {

std::future<MemoryImageFile::DecodedImage> run(std::function<MemoryImageFile::DecodedImage()> job) {
    // Never destroyed (see the header): the workers wait for jobs until the process ends.
    static DecodeWorkers& workers = *new DecodeWorkers;
    return workers.run(std::move(job));
}

} // namespace picture_decoders
