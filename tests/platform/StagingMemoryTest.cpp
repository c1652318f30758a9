// The upload staging's memory: blocks come from the region once it is resident, return to it in
// any order and join their neighbours again, so that a run of pictures sent frame after frame
// never falls back on the heap while the region could hold what waits.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "plat/detail/StagingMemory.h"

namespace {

using plat::detail::StagingMemory;

constexpr size_t kPage = 4096;
constexpr size_t kRegionPages = 64;

// Whether the block lies in no other block of `blocks` (its pages its own).
bool apart(const std::vector<StagingMemory::Block>& blocks) {
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t j = i + 1; j < blocks.size(); ++j) {
            const auto* a = reinterpret_cast<const uint8_t*>(blocks[i].pixels());
            const auto* b = reinterpret_cast<const uint8_t*>(blocks[j].pixels());
            if (a < b + blocks[j].capacity() * 4 && b < a + blocks[i].capacity() * 4) return false;
        }
    return true;
}

TEST(StagingMemoryTest, BlocksComeFromTheHeapUntilTheRegionIsResidentAndWhenItIsFull) {
    const auto memory = StagingMemory::reserve(kRegionPages * kPage);
    StagingMemory::Block early = memory->take(256);
    EXPECT_EQ(memory->heapBytes(), 256u * 4);
    memory->makeResident();
    ASSERT_TRUE(memory->resident());
    // The whole region in one block, then nothing more fits.
    StagingMemory::Block whole = memory->take(kRegionPages * kPage / 4);
    StagingMemory::Block more = memory->take(1);
    EXPECT_EQ(memory->heapBytes(), 256u * 4 + 4);
    ASSERT_TRUE(whole && more && early);
    std::memset(whole.pixels(), 0x5A, kRegionPages * kPage);
    std::memset(early.pixels(), 0x5A, 256 * 4);
    // Larger than the region: the heap.
    StagingMemory::Block larger = memory->take(kRegionPages * kPage / 4 + 1);
    EXPECT_EQ(memory->heapBytes(), 256u * 4 + 4 + (kRegionPages * kPage + 4));

    // No region at all: everything from the heap.
    const auto none = StagingMemory::reserve(0);
    none->makeResident();
    EXPECT_FALSE(none->resident());
    StagingMemory::Block block = none->take(100);
    ASSERT_TRUE(block);
    EXPECT_EQ(none->heapBytes(), 400u);
}

// Blocks of several sizes taken, written whole and given back in many orders (and in a second
// round over the stretches the first left): none overlaps another, none comes from the heap, and
// once all are back the region is one stretch again.
TEST(StagingMemoryTest, BlocksGivenBackInAnyOrderJoinIntoTheWholeRegionAgain) {
    // Pixels per block: a page, part of a page, several pages, a page and a pixel.
    const std::vector<size_t> sizes = {1024, 100, 4096, 1025, 2048, 1, 8192, 1024};
    const std::vector<std::vector<size_t>> orders = {
        {0, 1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3, 2, 1, 0}, {1, 3, 5, 7, 0, 2, 4, 6}, {4, 0, 6, 2, 7, 1, 5, 3}};
    const auto memory = StagingMemory::reserve(kRegionPages * kPage);
    memory->makeResident();
    for (const std::vector<size_t>& order : orders) {
        SCOPED_TRACE(testing::PrintToString(order));
        for (int round = 0; round < 2; ++round) {
            std::vector<StagingMemory::Block> blocks;
            for (size_t count : sizes) {
                blocks.push_back(memory->take(count));
                ASSERT_GE(blocks.back().capacity(), count);
                std::memset(blocks.back().pixels(), round + 1, count * 4);
            }
            EXPECT_TRUE(apart(blocks));
            // Half of them back, and taken again into the gaps.
            for (size_t i = 0; i < order.size() / 2; ++i) blocks[order[i]] = {};
            for (size_t i = 0; i < order.size() / 2; ++i) blocks[order[i]] = memory->take(sizes[order[i]]);
            EXPECT_TRUE(apart(blocks));
            for (size_t index : order) blocks[index] = {};
        }
        EXPECT_EQ(memory->heapBytes(), 0u);
        StagingMemory::Block whole = memory->take(kRegionPages * kPage / 4);
        EXPECT_EQ(memory->heapBytes(), 0u) << "the region did not join into one stretch again";
    }
}

// A block keeps the region it came from: it may outlive the thread and the device that took it.
TEST(StagingMemoryTest, ABlockOutlivesTheMemoryItCameFrom) {
    StagingMemory::Block kept;
    {
        const auto memory = StagingMemory::reserve(kRegionPages * kPage);
        memory->makeResident();
        kept = memory->take(1000);
    }
    ASSERT_TRUE(kept);
    std::memset(kept.pixels(), 0x33, 1000 * 4);
    EXPECT_EQ(kept.pixels()[999], 0x33333333u);
    kept = {};
    EXPECT_FALSE(kept);
}

} // namespace
