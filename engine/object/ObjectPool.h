// The storage of objects: blocks in size classes of 16 bytes, cut from slabs that the pool
// keeps for the life of the process, and kept on a free list per class when their objects go,
// for the next object of that size. A fresh page costs a fault at its first touch (tens of
// microseconds on a virtual machine), so the pool touches the memory it will cut ahead of
// need, a few pages a frame (prepare), and a wave that creates a thousand objects in one frame
// cuts them from memory already touched instead of faulting a page per object or two. How
// much it keeps ready follows the most that one frame has cut so far (the largest wave start
// yet), with a floor. A run of heavy frames a few frames apart (the spark bursts of a volley
// hitting a wave's enemies, whose sparks live longer than the gap) drains the ready memory
// faster than a few pages a frame give back, so the frames between them touch more while the
// ready memory is far below the target. Blocks above kLargestBlock come from the heap.
//
// The slabs are cut from regions of 2 MB on 2 MB boundaries that the pool asks the kernel to
// back with huge pages where it can: a frame walks every object, and a game of many thousands
// of objects spreads them over more 4 kB pages than the processor's address cache holds, so
// that each object's fields cost a page-table walk besides the memory read (a frame of four
// times the objects took five to six times as long); one huge page maps a region's 8 slabs.
// A huge page is faulted in whole at its first touch, which takes from half a millisecond to
// several (the system zeroes 2 MB, and may first have to gather them), too long for a frame:
// the pool of objects has a thread of its own that maps the next region and faults it in while
// the game runs, and takes that one when it needs a region. Touching ahead (prepare) waits for
// the thread's region (a loaded machine may leave the thread without a core for a while); only
// a block that must be cut now, when the thread has no region ready (the pool's first, a frame
// cutting regions faster than the thread faults them), has the pool map one itself, faulted
// where it is touched. Other pools (tests) map their regions themselves when they need them.
//
// QovBase takes every object's block from objects(), the pool of the game thread (objects are
// made and deleted on that thread). In builds with AddressSanitizer objects come from the heap
// instead, so that the sanitizer still sees every use of an object after its end and every
// object leaked.
#pragma once

#include <cstddef>
#include <memory>

class ObjectPool {
public:
    static constexpr size_t kGranule = 16;
    static constexpr size_t kLargestBlock = 4096;
    static constexpr size_t kSlabBytes = 256 * 1024;
    static constexpr size_t kRegionBytes = 2 * 1024 * 1024;
    // The least memory kept touched and uncut, and the most.
    static constexpr size_t kLeastReady = 1024 * 1024;
    static constexpr size_t kMostReady = 16 * 1024 * 1024;
    // What the game has the pool touch in one prepare() (eight pages), and how many times that
    // a prepare() touches at most while catching up.
    static constexpr size_t kFramePrepareBytes = 32 * 1024;
    static constexpr size_t kMostCatchUp = 8;

    // Where the pool's regions come from (see above).
    enum class Regions { mappedWhenNeeded, faultedAhead };

    explicit ObjectPool(Regions regions = Regions::mappedWhenNeeded);
    // Gives the regions back to the system; no block may be in use any more.
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A block of at least `bytes` bytes, aligned for any object (throws std::bad_alloc when
    // the heap has no memory left).
    void* take(size_t bytes);
    // Hands back a block taken with the same size.
    void give(void* block, size_t bytes) noexcept;
    // Touches memory not cut yet until the memory ready for new blocks (touched and uncut)
    // reaches readyTarget(); called once a frame. It touches `budget` bytes at most, or while
    // the ready memory is further below the target than four budgets a quarter of what is
    // missing, up to kMostCatchUp budgets. Nothing is touched when more than `budget` bytes
    // were cut since the last call (a wave start's frame).
    void prepare(size_t budget);

    // Memory touched and not cut yet, and what prepare() aims at: the most cut between two
    // prepares so far, twice over, between kLeastReady and kMostReady.
    size_t readyBytes() const;
    size_t readyTarget() const;
    // Bytes of blocks cut so far (blocks given back and taken again do not count twice).
    size_t cutBytes() const { return cutTotal_; }
    // Regions the pool has mapped itself rather than taken from its thread.
    size_t regionsMappedHere() const { return regionsMappedHere_; }

    // The pool every object is made in (never destroyed: objects may outlive any owner).
    static ObjectPool& objects();
    // Whether QovBase takes its blocks from objects() in this build.
    static bool objectsPooled();
    // What is larger than a pool's blocks comes from the heap: this keeps the heap's memory
    // once made and makes `bytes` of it now (plat::keepHeapResident), before play.
    static void keepHeapResident(size_t bytes);

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    // A slab's first bytes: the link of the pool's slabs, and of the spare ones. A region's
    // first slab starts at the region's start.
    struct Slab {
        Slab* next = nullptr;
        Slab* nextSpare = nullptr;
    };
    static constexpr size_t kClasses = kLargestBlock / kGranule;
    static constexpr size_t kSlabHeader = (sizeof(Slab) + kGranule - 1) / kGranule * kGranule;

    // Null when a slab needs a new region, none is ready and `mayMap` is false.
    char* newSlab(bool mayMap);
    // Makes the next region the one slabs are taken from: the thread's faulted-in region, or
    // one mapped here when `mayMap` (false: none); throws std::bad_alloc when the system has
    // no memory to give.
    bool newRegion(bool mayMap);

    void dropInheritedSupply();
    void nextSlab();
    // Touches one byte of every page in [from, to); returns `to`.
    static char* touch(char* from, char* to);

    FreeBlock* free_[kClasses] = {};
    // The slab blocks are cut from: [cut_, end_) is left, [cut_, touched_) of it touched.
    char* cut_ = nullptr;
    char* touched_ = nullptr;
    char* end_ = nullptr;
    // Slabs touched all through and not cut yet, in the order they were prepared.
    Slab* spareFirst_ = nullptr;
    Slab* spareLast_ = nullptr;
    size_t spareCount_ = 0;
    // The slab being touched, to `preparingTouched_`.
    Slab* preparing_ = nullptr;
    char* preparingTouched_ = nullptr;
    Slab* slabs_ = nullptr;
    // The part of the newest region no slab has taken yet.
    char* regionNext_ = nullptr;
    char* regionEnd_ = nullptr;
    const Regions regions_;
    class RegionSupply;
    std::unique_ptr<RegionSupply> supply_;
    size_t regionsMappedHere_ = 0;
    size_t cutTotal_ = 0;
    size_t cutAtPrepare_ = 0;
    size_t mostCut_ = 0;
};
