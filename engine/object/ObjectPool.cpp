// Size-class free lists over slabs touched ahead of need.
#include "object/ObjectPool.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>

#include "plat/AddressSanitizer.h"
#include "plat/MemoryRegions.h"
#include "plat/SystemInfo.h"

namespace {

// Touching one byte in every so many bytes reaches every page.
constexpr size_t kTouchStep = 4096;

// A region on its own boundary, null when the system has no memory to map.
char* mapRegion() { return static_cast<char*>(plat::mapAlignedRegion(ObjectPool::kRegionBytes)); }

} // namespace

// The thread that keeps one region mapped and faulted in ahead of the pool's need. It stops
// when the system refuses it a region (the pool then maps its own).
class ObjectPool::RegionSupply {
public:
    RegionSupply() : process_(plat::processId()), thread_([this] { run(); }) {}
    ~RegionSupply() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
        if (ready_) plat::unmapRegion(ready_, kRegionBytes);
    }
    RegionSupply(const RegionSupply&) = delete;
    RegionSupply& operator=(const RegionSupply&) = delete;

    // Whether this is the copy a forked process inherited: the thread runs in the parent only,
    // and the lock may have been held at the fork.
    bool inherited() const { return plat::processId() != process_; }

    // The region faulted in, if one is ready (the thread then starts on the next), or null.
    char* take() {
        char* region = nullptr;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            std::swap(region, ready_);
        }
        if (region) wake_.notify_one();
        return region;
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !ready_; });
            if (stop_) return;
            lock.unlock();
            char* const region = mapRegion();
            if (region) touch(region, region + kRegionBytes);
            lock.lock();
            if (!region) return;
            ready_ = region;
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    char* ready_ = nullptr;
    bool stop_ = false;
    const int64_t process_;
    std::thread thread_;
};

ObjectPool::ObjectPool(Regions regions) : regions_(regions) {}

ObjectPool::~ObjectPool() {
    dropInheritedSupply();
    supply_.reset();
    // A region is unmapped through its first slab, the one on its boundary.
    while (Slab* slab = slabs_) {
        slabs_ = slab->next;
        if (reinterpret_cast<uintptr_t>(slab) % kRegionBytes == 0) plat::unmapRegion(slab, kRegionBytes);
    }
}

void* ObjectPool::take(size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > kLargestBlock) return ::operator new(bytes);
    const size_t index = (bytes - 1) / kGranule;
    if (FreeBlock* block = free_[index]) {
        free_[index] = block->next;
        // Freed blocks lie anywhere and have left the cache: reading the next one's link at
        // the next take of this size would wait on memory (a wave start takes thousands in
        // a row), so its line is fetched now, while this block's object is being built.
        if (block->next) __builtin_prefetch(block->next, 0, 1);
        return block;
    }
    const size_t size = (index + 1) * kGranule;
    if (size_t(end_ - cut_) < size) nextSlab();
    void* block = cut_;
    cut_ += size;
    touched_ = std::max(touched_, cut_);
    cutTotal_ += size;
    return block;
}

void ObjectPool::give(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (bytes == 0) bytes = 1;
    if (bytes > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    const size_t index = (bytes - 1) / kGranule;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_[index];
    free_[index] = freed;
}

size_t ObjectPool::readyBytes() const {
    size_t ready = size_t(touched_ - cut_) + spareCount_ * (kSlabBytes - kSlabHeader);
    if (preparing_) ready += size_t(preparingTouched_ - (reinterpret_cast<char*>(preparing_) + kSlabHeader));
    return ready;
}

size_t ObjectPool::readyTarget() const { return std::clamp(2 * mostCut_, kLeastReady, kMostReady); }

void ObjectPool::prepare(size_t budget) {
    const size_t cut = cutTotal_ - cutAtPrepare_;
    mostCut_ = std::max(mostCut_, cut);
    cutAtPrepare_ = cutTotal_;
    // A frame that has just made many objects (a wave start) is left alone: the touching
    // waits for the frames after it.
    if (cut > budget) return;
    const size_t target = readyTarget();
    const size_t ready = readyBytes();
    if (ready < target) budget = std::clamp((target - ready) / 4, budget, kMostCatchUp * budget);
    while (budget > 0 && readyBytes() < target) {
        if (touched_ < end_) {
            const size_t step = std::min(budget, size_t(end_ - touched_));
            touched_ = touch(touched_, touched_ + step);
            budget -= step;
            continue;
        }
        if (!preparing_) {
            char* const first = newSlab(regions_ == Regions::mappedWhenNeeded);
            if (!first) break; // the thread's region is not ready yet: touched at a later call
            preparing_ = reinterpret_cast<Slab*>(first - kSlabHeader);
            preparingTouched_ = reinterpret_cast<char*>(preparing_) + kSlabHeader;
        }
        char* const last = reinterpret_cast<char*>(preparing_) + kSlabBytes;
        const size_t step = std::min(budget, size_t(last - preparingTouched_));
        preparingTouched_ = touch(preparingTouched_, preparingTouched_ + step);
        budget -= step;
        if (preparingTouched_ == last) {
            (spareLast_ ? spareLast_->nextSpare : spareFirst_) = preparing_;
            spareLast_ = preparing_;
            ++spareCount_;
            preparing_ = nullptr;
        }
    }
}

// The first block of a new slab, linked with the pool's slabs.
char* ObjectPool::newSlab(bool mayMap) {
    if (regionNext_ == regionEnd_ && !newRegion(mayMap)) return nullptr;
    auto* slab = new (regionNext_) Slab{slabs_, nullptr};
    regionNext_ += kSlabBytes;
    slabs_ = slab;
    return reinterpret_cast<char*>(slab) + kSlabHeader;
}

// A forked process's copy of the thread's state is left as it is (never touched, never freed);
// the process starts a thread of its own at its next region.
void ObjectPool::dropInheritedSupply() {
    if (supply_ && supply_->inherited()) static_cast<void>(supply_.release());
}

// The thread starts at the pool's first need of a region, so a pool that never needs one has
// none.
bool ObjectPool::newRegion(bool mayMap) {
    static_assert(kRegionBytes % kSlabBytes == 0);
    char* region = nullptr;
    if (regions_ == Regions::faultedAhead) {
        dropInheritedSupply();
        if (supply_)
            region = supply_->take();
        else
            supply_ = std::make_unique<RegionSupply>();
    }
    if (!region) {
        if (!mayMap) return false;
        region = mapRegion();
        if (!region) throw std::bad_alloc();
        ++regionsMappedHere_;
    }
    regionNext_ = region;
    regionEnd_ = region + kRegionBytes;
    return true;
}

// The rest of the slab cut so far stays uncut: it is smaller than the block that did not fit.
void ObjectPool::nextSlab() {
    char* start = nullptr;
    if (Slab* spare = spareFirst_) {
        spareFirst_ = spare->nextSpare;
        if (!spareFirst_) spareLast_ = nullptr;
        --spareCount_;
        start = reinterpret_cast<char*>(spare) + kSlabHeader;
        touched_ = reinterpret_cast<char*>(spare) + kSlabBytes;
    } else if (preparing_) {
        start = reinterpret_cast<char*>(preparing_) + kSlabHeader;
        touched_ = preparingTouched_;
        preparing_ = nullptr;
    } else {
        start = newSlab(true);
        touched_ = start;
    }
    cut_ = start;
    end_ = reinterpret_cast<char*>(start) - kSlabHeader + kSlabBytes;
}

char* ObjectPool::touch(char* from, char* to) {
    if (from >= to) return to;
    for (char* page = from; page < to; page += kTouchStep) *static_cast<volatile char*>(page) = 0;
    *static_cast<volatile char*>(to - 1) = 0;
    return to;
}

ObjectPool& ObjectPool::objects() {
    static ObjectPool* const pool = new ObjectPool(Regions::faultedAhead);
    return *pool;
}

void ObjectPool::keepHeapResident(size_t bytes) {
    plat::keepHeapResident(bytes);
}

bool ObjectPool::objectsPooled() {
#ifdef QOV_ADDRESS_SANITIZER
    return false;
#else
    return true;
#endif
}
