// Size-class free lists over slabs touched ahead of need.
#include "object/ObjectPool.h"

#include <algorithm>
#include <new>

namespace {

// Touching one byte in every so many bytes reaches every page.
constexpr size_t kTouchStep = 4096;

} // namespace

ObjectPool::~ObjectPool() {
    while (Slab* slab = slabs_) {
        slabs_ = slab->next;
        ::operator delete(slab);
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
            preparing_ = reinterpret_cast<Slab*>(newSlab() - kSlabHeader);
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
char* ObjectPool::newSlab() {
    auto* slab = new (::operator new(kSlabBytes)) Slab{slabs_, nullptr};
    slabs_ = slab;
    return reinterpret_cast<char*>(slab) + kSlabHeader;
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
        start = newSlab();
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
    static ObjectPool* const pool = new ObjectPool();
    return *pool;
}

bool ObjectPool::objectsPooled() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return true;
#endif
}
