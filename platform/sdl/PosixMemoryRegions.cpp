// Aligned regions from anonymous mappings; the C library's heap kept resident.
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "plat/AddressSanitizer.h"
#include "plat/MemoryRegions.h"

namespace plat {

// Twice the size is mapped and what lies outside the region's boundaries given back.
void* mapAlignedRegion(size_t bytes) {
    void* mapped = ::mmap(nullptr, 2 * bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    char* const start = static_cast<char*>(mapped);
    char* const region = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + bytes - 1) / bytes * bytes);
    if (region > start) ::munmap(start, size_t(region - start));
    char* const mappedEnd = start + 2 * bytes;
    if (mappedEnd > region + bytes) ::munmap(region + bytes, size_t(mappedEnd - region - bytes));
    ::madvise(region, bytes, MADV_HUGEPAGE);
    return region;
}

void unmapRegion(void* region, size_t bytes) {
    if (region) ::munmap(region, bytes);
}

#if defined(__GLIBC__) && !defined(QOV_ADDRESS_SANITIZER)
namespace {

// The heap's top is made kHeapTopRoom beyond what a block asks for whenever it grows; a thread
// of its own faults those pages in (asked to write, the system makes each page without writing
// it, so the blocks the game thread may already use there keep their bytes), so that the next
// blocks cut from there cost the game thread no fault. A system without that request leaves
// them to fault at their first write.
void keepHeapTopFaultedIn() {
    static std::atomic<bool> started{false};
    if (started.exchange(true)) return;
    std::thread([] {
        const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
        uintptr_t done = reinterpret_cast<uintptr_t>(::sbrk(0)) / page * page;
        for (;;) {
            const uintptr_t end = reinterpret_cast<uintptr_t>(::sbrk(0));
            if (end > done) {
                // No such request on this system: leave the pages to their first write. Any other
                // refusal but a passing one (a range that is not the heap's, no memory) is not
                // asked again every round.
                const bool refused =
                    ::madvise(reinterpret_cast<void*>(done), end - done, MADV_POPULATE_WRITE) != 0;
                if (refused && errno == EINVAL) return;
                if (!refused || (errno != EAGAIN && errno != EINTR)) done = end / page * page;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }).detach();
}

} // namespace
#endif

void keepHeapResident(size_t bytes) {
#if defined(__GLIBC__) && !defined(QOV_ADDRESS_SANITIZER)
    // Setting both thresholds also ends the library's own adjustment of them.
    ::mallopt(M_TRIM_THRESHOLD, INT_MAX);
    ::mallopt(M_MMAP_THRESHOLD, int(kHeapBlockMapped));
    ::mallopt(M_TOP_PAD, int(kHeapTopRoom));
    keepHeapTopFaultedIn();
    // Made in blocks well below the threshold, which join the heap's free top when freed.
    constexpr size_t kBlock = size_t(1) << 20;
    std::vector<char*> blocks;
    blocks.reserve(bytes / kBlock + 1);
    for (size_t made = 0; made < bytes; made += kBlock) {
        auto* block = static_cast<char*>(std::malloc(kBlock));
        if (!block) break;
        for (size_t page = 0; page < kBlock; page += 4096) static_cast<volatile char*>(block)[page] = 0;
        blocks.push_back(block);
    }
    for (char* block : blocks) std::free(block);
#else
    static_cast<void>(bytes);
#endif
}

} // namespace plat
