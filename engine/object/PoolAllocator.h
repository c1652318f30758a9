// The allocator of a node-based container that gains and loses an element for every object
// made or deleted (a role's table of its registered objects, thousands at a wave's start):
// single nodes come from the object pool's free lists instead of a heap call each; arrays (a
// hash table's buckets) come from the heap. Game thread only, like the pool; in builds whose
// objects come from the heap (ObjectPool::objectsPooled) the nodes do too.
#pragma once

#include <cstddef>
#include <new>

#include "object/ObjectPool.h"

template <class T> class PoolAllocator {
public:
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(size_t n) {
        if (n == 1 && ObjectPool::objectsPooled()) return static_cast<T*>(ObjectPool::objects().take(sizeof(T)));
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept {
        if (n == 1 && ObjectPool::objectsPooled())
            ObjectPool::objects().give(p, sizeof(T));
        else
            ::operator delete(p);
    }

    template <class U> bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};
