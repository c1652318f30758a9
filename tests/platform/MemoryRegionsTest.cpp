// The heap kept resident: what the C library's heap has made stays with the process once freed,
// and a large block is cut from the heap rather than mapped afresh, where every page would
// fault again at its first write.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>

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

} // namespace
