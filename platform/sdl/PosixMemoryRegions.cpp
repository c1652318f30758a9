// Aligned regions from anonymous mappings.
#include <sys/mman.h>

#include <cstdint>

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

} // namespace plat
