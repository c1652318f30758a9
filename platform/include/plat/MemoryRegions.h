// Memory taken straight from the system in regions aligned on their own size, for allocators
// that cut their blocks from them; and the heap's memory kept with the process once made.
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

// A fresh page costs a fault at its first write (tens of microseconds on a virtual machine).
// The C library's heap gives the top of its memory back to the system once enough of it is
// free, and serves each large block from a fresh mapping of its own, so a frame that allocates
// after a planet's pictures, level or draw batches were freed writes into pages made anew.
// This keeps what the heap has made (nothing is given back, blocks up to kHeapBlockMapped come
// from the heap) and makes `bytes` of it now, so that later blocks are cut from memory the
// process already has. Game thread, once, before play (behind the loading screen); with the C
// library of another system, or under AddressSanitizer (whose heap is its own), it does nothing.
// From then on the heap grows kHeapTopRoom beyond each block that makes it grow, and a thread of
// its own faults that room in as it comes, so that the game thread's later blocks find their
// pages made.
constexpr size_t kHeapBlockMapped = size_t(32) << 20;
constexpr size_t kHeapTopRoom = size_t(16) << 20;
void keepHeapResident(size_t bytes);

} // namespace plat
