// The heap kept resident: what the C library's heap has made stays with the process once freed,
// and a large block is cut from the heap rather than mapped afresh, where every page would
// fault again at its first write.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "plat/AddressSanitizer.h"
#include "plat/MemoryRegions.h"

namespace {

TEST(MemoryRegions, TheHeapKeepsWhatItMadeAndCutsLargeBlocksFromIt) {
#if !defined(__GLIBC__) || defined(QOV_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the C library's heap is not the one in use";
#else
    constexpr size_t kMade = size_t(8) << 20;
    plat::keepHeapResident(kMade);
    const struct mallinfo2 made = mallinfo2();
    EXPECT_GE(made.fordblks, kMade) << "what was made lies free in the heap";
    // Nearly the largest block the heap serves: the library's own setting maps a block of this
    // size by itself, and gives the heap's top back once it is freed.
    void* block = std::malloc(plat::kHeapBlockMapped - (size_t(1) << 20));
    ASSERT_NE(block, nullptr);
    const struct mallinfo2 held = mallinfo2();
    EXPECT_EQ(held.hblkhd, made.hblkhd) << "the block was mapped on its own";
    std::free(block);
    EXPECT_EQ(mallinfo2().arena, held.arena) << "the heap gave memory back when the block was freed";
#endif
}

// The heap grows with room beyond the block that made it grow, and that room's pages are made
// by the heap's own thread: a block cut from there later costs its first writer no fault.
TEST(MemoryRegions, TheRoomTheHeapGrowsWithIsFaultedInAhead) {
#if !defined(__GLIBC__) || defined(QOV_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the C library's heap is not the one in use";
#else
    constexpr size_t kMade = size_t(4) << 20;
    plat::keepHeapResident(kMade);
    // Blocks until the heap grows (those before come from what lies free in it).
    std::vector<void*> taken;
    for (void* const end = sbrk(0); sbrk(0) == end && taken.size() < 1024;) taken.push_back(std::malloc(size_t(1) << 20));
    ASSERT_NE(taken.back(), nullptr);
    constexpr size_t kBlock = plat::kHeapTopRoom / 2;
    auto* block = static_cast<char*>(std::malloc(kBlock));
    ASSERT_NE(block, nullptr);
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (reinterpret_cast<uintptr_t>(block) + page - 1) / page * page;
    const size_t pages = (reinterpret_cast<uintptr_t>(block) + kBlock - first) / page;
    const auto resident = [&] {
        std::vector<unsigned char> in(pages);
        if (mincore(reinterpret_cast<void*>(first), pages * page, in.data()) != 0) return false;
        for (unsigned char p : in)
            if (!(p & 1)) return false;
        return true;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!resident() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(resident()) << "the heap's thread never made the room's pages";
    rusage before{}, after{};
    getrusage(RUSAGE_THREAD, &before);
    std::memset(block, 1, kBlock);
    getrusage(RUSAGE_THREAD, &after);
    EXPECT_LT(after.ru_minflt - before.ru_minflt, 16) << "pages of the block faulted at their first write";
    std::free(block);
    for (void* one : taken) std::free(one);
#endif
}

} // namespace
