// The picture decode workers: jobs handed over while every worker is busy still run once a
// worker is free, each to its own future, none lost to a missed wake-up.
#include "render/PictureDecoders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

namespace {

TEST(PictureDecoders, JobsQueuedBehindBusyWorkersEachGetTheirResult) {
    // More held jobs than there are workers, so that the later ones wait in the queue.
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    constexpr int kJobs = 12;
    std::vector<std::future<MemoryImageFile::DecodedImage>> results;
    for (int i = 0; i < kJobs; ++i)
        results.push_back(picture_decoders::run([released, i] {
            released.wait();
            MemoryImageFile::DecodedImage image;
            image.width = i + 1;
            return image;
        }));
    EXPECT_EQ(results.front().wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    release.set_value();
    for (int i = 0; i < kJobs; ++i) {
        ASSERT_EQ(results[size_t(i)].wait_for(std::chrono::seconds(10)), std::future_status::ready) << "job " << i;
        EXPECT_EQ(results[size_t(i)].get().width, i + 1);
    }
}

} // namespace
