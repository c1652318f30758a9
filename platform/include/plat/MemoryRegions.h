// Memory taken straight from the system in regions aligned on their own size, for allocators
// that cut their blocks from them.
#pragma once

#include <cstddef>

namespace plat {

// A region of `bytes` (a power of two, a multiple of the page size) starting on a multiple of
// `bytes`, readable and writable, its pages made on first touch; the system is asked to back
// it with huge pages where it can (advice: ordinary pages back it otherwise). Null when the
// system has no memory to map.
void* mapAlignedRegion(size_t bytes);
// Gives back a region mapAlignedRegion returned, with the same size.
void unmapRegion(void* region, size_t bytes);

} // namespace plat
