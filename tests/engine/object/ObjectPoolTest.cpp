// The object pool: size classes, reuse of freed blocks, blocks that never overlap across
// slabs and regions, and the memory it touches ahead of need (how much a call, how much in all, and not in
// the frame of a wave start).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "object/ObjectList.h"
#include "object/ObjectPool.h"
#include "object/QovBase.h"

#include "plat/AddressSanitizer.h"
#ifdef QOV_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace {

TEST(ObjectPool, BlocksOfOneSizeClassAreReusedAndOthersAreNot) {
    ObjectPool pool;
    void* a = pool.take(100); // the class of 97 to 112 bytes
    void* b = pool.take(200);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % alignof(std::max_align_t), 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % alignof(std::max_align_t), 0u);
    pool.give(a, 100);
    EXPECT_NE(pool.take(120), a); // the next class up
    EXPECT_EQ(pool.take(112), a);
    pool.give(b, 200);
    EXPECT_EQ(pool.take(193), b);
    // Beyond the largest class the heap serves (and takes back) the block.
    const size_t cut = pool.cutBytes();
    void* large = pool.take(ObjectPool::kLargestBlock + 1);
    std::memset(large, 1, ObjectPool::kLargestBlock + 1);
    pool.give(large, ObjectPool::kLargestBlock + 1);
    EXPECT_EQ(pool.cutBytes(), cut);
}

TEST(ObjectPool, BlocksCutAcrossManySlabsNeverOverlap) {
    ObjectPool pool(ObjectPool::Regions::faultedAhead);
    struct Block {
        unsigned char* bytes;
        size_t size;
    };
    std::vector<Block> blocks;
    // Several slabs' worth, over more than two regions (the one the pool maps itself at first,
    // then those its thread has faulted in or the pool maps when that one is not ready yet), in
    // sizes of every kind, each filled with its own number.
    size_t total = 0;
    for (size_t i = 0; total < 2 * ObjectPool::kRegionBytes + 3 * ObjectPool::kSlabBytes; ++i) {
        const size_t size = 1 + (i * 37) % ObjectPool::kLargestBlock;
        auto* bytes = static_cast<unsigned char*>(pool.take(size));
        std::memset(bytes, int(i & 0xFF), size);
        blocks.push_back(Block{bytes, size});
        total += size;
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t k = 0; k < blocks[i].size; ++k) ASSERT_EQ(blocks[i].bytes[k], i & 0xFF) << "block " << i;
    for (const Block& block : blocks) pool.give(block.bytes, block.size);
}

TEST(ObjectPool, PrepareTouchesAheadWithinItsBudgetUntilTheTarget) {
    ObjectPool pool;
    EXPECT_EQ(pool.readyBytes(), 0u);
    EXPECT_EQ(pool.readyTarget(), ObjectPool::kLeastReady);
    constexpr size_t kBudget = 64 * 1024;
    // Far below the target a call touches a quarter of what is missing; close to it, the budget.
    pool.prepare(kBudget);
    EXPECT_EQ(pool.readyBytes(), ObjectPool::kLeastReady / 4);
    for (int i = 0; i < 100; ++i) pool.prepare(kBudget);
    EXPECT_GE(pool.readyBytes(), ObjectPool::kLeastReady);
    EXPECT_LT(pool.readyBytes(), ObjectPool::kLeastReady + kBudget);
    // Blocks are cut from the ready memory first.
    const size_t ready = pool.readyBytes();
    void* block = pool.take(64);
    EXPECT_EQ(pool.readyBytes(), ready - 64);
    pool.give(block, 64);
}

TEST(ObjectPool, AWaveStartsFrameIsLeftAloneAndRaisesTheTarget) {
    ObjectPool pool;
    constexpr size_t kBudget = 32 * 1024;
    for (int i = 0; i < 100; ++i) pool.prepare(kBudget);
    // A wave start: 1.5 MB of objects in one frame.
    std::vector<void*> blocks;
    for (int i = 0; i < 1536; ++i) blocks.push_back(pool.take(1024));
    const size_t after = pool.readyBytes();
    pool.prepare(kBudget);
    EXPECT_EQ(pool.readyBytes(), after); // nothing touched in that frame
    EXPECT_EQ(pool.readyTarget(), 2 * 1536 * 1024u);
    for (int i = 0; i < 200; ++i) pool.prepare(kBudget);
    EXPECT_GE(pool.readyBytes(), pool.readyTarget());
    for (void* block : blocks) pool.give(block, 1024);
    // The target stays within its bounds however large a frame was.
    for (int i = 0; i < 2100; ++i) blocks.push_back(pool.take(4096));
    pool.prepare(kBudget);
    EXPECT_EQ(pool.readyTarget(), ObjectPool::kMostReady);
    for (size_t i = 1536; i < blocks.size(); ++i) pool.give(blocks[i], 4096);
}

// The sparks of volleys hitting a wave: every fourth frame makes 1.5 MB of objects that live on
// past the next volley. The frames between catch up, so no volley finds the memory untouched (a
// game of two roles prepares twice a frame: the server's game and the client's).
TEST(ObjectPool, FramesBetweenARunOfHeavyFramesCatchUp) {
    ObjectPool pool;
    constexpr size_t kBudget = ObjectPool::kFramePrepareBytes;
    std::vector<void*> blocks;
    const auto heavyFrame = [&](size_t bytes) {
        for (size_t cut = 0; cut < bytes; cut += 256) blocks.push_back(pool.take(256));
        pool.prepare(kBudget);
    };
    heavyFrame(1792 * 1024); // the game's first frame
    for (int i = 0; i < 400; ++i) pool.prepare(kBudget);
    ASSERT_GE(pool.readyBytes(), pool.readyTarget());
    for (int volley = 0; volley < 8; ++volley) {
        EXPECT_GE(pool.readyBytes(), 1536 * 1024u) << "volley " << volley;
        heavyFrame(1536 * 1024);
        for (int frame = 0; frame < 3; ++frame) {
            pool.prepare(kBudget);
            pool.prepare(kBudget);
        }
    }
    for (void* block : blocks) pool.give(block, 256);
}

// A huge page faulted in whole takes milliseconds: the pool of objects' touching ahead uses
// only regions its thread has faulted in, however far below its target it is, and reaches the
// target once the thread has made them.
TEST(ObjectPool, TouchingAheadWaitsForTheThreadsRegions) {
    ObjectPool pool(ObjectPool::Regions::faultedAhead);
    constexpr size_t kBudget = ObjectPool::kFramePrepareBytes;
    // A wave start of 3 MB raises the target to 6 MB, three regions past what was cut.
    std::vector<void*> blocks;
    for (size_t cut = 0; cut < 3 * 1024 * 1024; cut += 1024) blocks.push_back(pool.take(1024));
    const size_t mapped = pool.regionsMappedHere();
    pool.prepare(kBudget);
    ASSERT_EQ(pool.readyTarget(), 6u * 1024 * 1024);
    // Calls in a row, faster than the thread faults a region in, then frames that give it time.
    for (int call = 0; call < 100; ++call) pool.prepare(kBudget);
    EXPECT_EQ(pool.regionsMappedHere(), mapped);
    for (int frame = 0; frame < 2000 && pool.readyBytes() < pool.readyTarget(); ++frame) {
        pool.prepare(kBudget);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(pool.readyBytes(), pool.readyTarget());
    EXPECT_EQ(pool.regionsMappedHere(), mapped);
    for (void* block : blocks) pool.give(block, 1024);
}

// A process forked after the pool's thread started (a test's child, a saving child) has no such
// thread: its pool must map its own regions instead of waiting for one or taking a lock that
// the thread may have held at the fork.
TEST(ObjectPool, AForkedProcessCutsRegionsOfItsOwn) {
    ObjectPool pool(ObjectPool::Regions::faultedAhead);
    for (size_t cut = 0; cut < ObjectPool::kRegionBytes / 2; cut += 4096) pool.take(4096);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (size_t cut = 0; cut < 3 * ObjectPool::kRegionBytes; cut += 4096) std::memset(pool.take(4096), 1, 4096);
        _exit(0);
    }
    int status = 0;
    pid_t ended = 0;
    for (int wait = 0; wait < 3000 && ended == 0; ++wait) {
        ended = waitpid(child, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the forked process did not finish cutting its blocks";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

#ifdef QOV_ADDRESS_SANITIZER
// Under the sanitizer an object's memory goes back to the heap, where its end is seen by any
// later use of it.
TEST(ObjectPool, TheSanitizerSeesADeletedObjectsMemoryAsFreed) {
    EXPECT_FALSE(ObjectPool::objectsPooled());
    auto* object = new QovBase();
    delete object;
    EXPECT_TRUE(__asan_address_is_poisoned(object));
}
#endif

TEST(ObjectPool, ObjectsTakeTheirBlocksFromThePoolOfObjects) {
    if (!ObjectPool::objectsPooled()) GTEST_SKIP() << "objects come from the heap under AddressSanitizer";
    ObjectList list;
    ObjectList* previous = ObjectList::current();
    ObjectList::setCurrent(&list);
    auto* first = new QovBase();
    delete first;
    auto* second = new QovBase();
    EXPECT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    delete second;
    ObjectList::setCurrent(previous);
}

} // namespace
