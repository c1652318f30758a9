// The memory that pictures' pixels wait in between the frame that sends them and the thread that
// makes their textures' storage: one region reserved when the upload thread starts and faulted
// in by that thread before play, out of which each large texture's pixels take a block until its
// storage is made. A frame of play that sends a picture then writes into pages the process has
// had since its start, never into pages made in that frame; only what the region cannot hold
// at the moment (more pictures waiting than a frame of play sends) comes from the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace plat::detail {

class StagingMemory : public std::enable_shared_from_this<StagingMemory> {
public:
    // The region of `bytes` (rounded up to whole pages), reserved without its pages: blocks come
    // from the heap until makeResident(). Without a region (0 bytes, or the system has no
    // address space left) every block comes from the heap.
    static std::shared_ptr<StagingMemory> reserve(size_t bytes);
    ~StagingMemory();
    StagingMemory(const StagingMemory&) = delete;
    StagingMemory& operator=(const StagingMemory&) = delete;

    // Makes every page of the region (the faults are the calling thread's); blocks are cut from
    // it from then on. Any thread, once; the region is never given back to the system before
    // the memory goes.
    void makeResident();
    // Whether makeResident() has made the region (false without a region).
    bool resident() const;

    // `capacity` pixels of the staging memory or the heap, their contents undefined. The block
    // returns to where it came from when it goes (on any thread); a block of the region keeps
    // the region alive, so a block may outlive the thread and the device that took it.
    class Block {
    public:
        Block() = default;
        Block(Block&& other) noexcept { *this = std::move(other); }
        Block& operator=(Block&& other) noexcept;
        ~Block() { release(); }
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;

        uint32_t* pixels() const { return pixels_; }
        size_t capacity() const { return capacity_; }
        explicit operator bool() const { return pixels_ != nullptr; }

    private:
        friend class StagingMemory;
        void release();
        uint32_t* pixels_ = nullptr;
        size_t capacity_ = 0;
        std::shared_ptr<StagingMemory> region_; // null for a block of the heap
    };

    // A block of `count` pixels (at least one): cut from the resident region where a free stretch
    // holds it (the smallest that does), else from the heap. Any thread.
    Block take(size_t count);
    // The bytes of the blocks that came from the heap so far: what was sent while the region was
    // not resident yet, or full.
    size_t heapBytes() const;

private:
    // A free stretch of the region, in pages.
    struct Stretch {
        size_t first, pages;
    };

    StagingMemory(uint8_t* region, size_t pages) : region_(region), pages_(pages) {}
    void giveBack(uint32_t* pixels, size_t capacity);

    uint8_t* const region_;
    const size_t pages_;
    mutable std::mutex mutex_;
    std::vector<Stretch> free_; // ordered by their first page, none touching another
    bool resident_ = false;
    size_t heapBytes_ = 0;
};

} // namespace plat::detail
