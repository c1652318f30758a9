// The upload staging's region: an anonymous mapping cut into page-aligned blocks.
#include "plat/detail/StagingMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <utility>

namespace plat::detail {

namespace {

// Blocks are cut in whole pages of the usual size, so that a block's first write faults no page
// of a neighbour and a freed block's pages join its neighbours' whole.
constexpr size_t kPage = 4096;

size_t pagesFor(size_t bytes) { return (bytes + kPage - 1) / kPage; }

} // namespace

std::shared_ptr<StagingMemory> StagingMemory::reserve(size_t bytes) {
    const size_t pages = pagesFor(bytes);
    void* mapped = pages ? ::mmap(nullptr, pages * kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                         : MAP_FAILED;
    if (mapped == MAP_FAILED) return std::shared_ptr<StagingMemory>(new StagingMemory(nullptr, 0));
    std::shared_ptr<StagingMemory> memory(new StagingMemory(static_cast<uint8_t*>(mapped), pages));
    // Each block splits a stretch in two at most, and a block given back joins its neighbours:
    // there are never more stretches than blocks out plus one.
    memory->free_.reserve(64);
    memory->free_.push_back(Stretch{0, pages});
    return memory;
}

StagingMemory::~StagingMemory() {
    if (region_) ::munmap(region_, pages_ * kPage);
}

void StagingMemory::makeResident() {
    if (!region_) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (resident_) return;
    }
    // No block of the region is out yet, so nothing else writes here meanwhile.
    for (size_t page = 0; page < pages_; ++page) static_cast<volatile uint8_t*>(region_)[page * kPage] = 0;
    const std::lock_guard<std::mutex> lock(mutex_);
    resident_ = true;
}

bool StagingMemory::resident() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return resident_;
}

size_t StagingMemory::heapBytes() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return heapBytes_;
}

StagingMemory::Block StagingMemory::take(size_t count) {
    count = std::max<size_t>(count, 1);
    const size_t pages = pagesFor(count * sizeof(uint32_t));
    Block block;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        auto best = free_.end();
        if (resident_)
            for (auto it = free_.begin(); it != free_.end(); ++it)
                if (it->pages >= pages && (best == free_.end() || it->pages < best->pages)) best = it;
        if (best != free_.end()) {
            block.pixels_ = reinterpret_cast<uint32_t*>(region_ + best->first * kPage);
            block.capacity_ = pages * kPage / sizeof(uint32_t);
            block.region_ = shared_from_this();
            best->first += pages;
            best->pages -= pages;
            if (best->pages == 0) free_.erase(best);
            return block;
        }
        heapBytes_ += count * sizeof(uint32_t);
    }
    block.pixels_ = new uint32_t[count];
    block.capacity_ = count;
    return block;
}

// The block's pages join the free stretches, merged with the ones they touch.
void StagingMemory::giveBack(uint32_t* pixels, size_t capacity) {
    const size_t first = size_t(reinterpret_cast<uint8_t*>(pixels) - region_) / kPage;
    const size_t pages = pagesFor(capacity * sizeof(uint32_t));
    const std::lock_guard<std::mutex> lock(mutex_);
    auto next = std::lower_bound(free_.begin(), free_.end(), first,
                                 [](const Stretch& stretch, size_t page) { return stretch.first < page; });
    const bool joinsPrevious = next != free_.begin() && std::prev(next)->first + std::prev(next)->pages == first;
    const bool joinsNext = next != free_.end() && first + pages == next->first;
    if (joinsPrevious && joinsNext) {
        std::prev(next)->pages += pages + next->pages;
        free_.erase(next);
    } else if (joinsPrevious) {
        std::prev(next)->pages += pages;
    } else if (joinsNext) {
        next->first = first;
        next->pages += pages;
    } else {
        free_.insert(next, Stretch{first, pages});
    }
}

StagingMemory::Block& StagingMemory::Block::operator=(Block&& other) noexcept {
    if (this != &other) {
        release();
        pixels_ = std::exchange(other.pixels_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
        region_ = std::move(other.region_);
    }
    return *this;
}

void StagingMemory::Block::release() {
    if (!pixels_) return;
    if (region_)
        region_->giveBack(pixels_, capacity_);
    else
        delete[] pixels_;
    pixels_ = nullptr;
    capacity_ = 0;
    region_.reset();
}

} // namespace plat::detail
