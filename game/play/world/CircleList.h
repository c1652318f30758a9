// A list of collision circles that the hit tests walk (the controller's enemy and player
// circles), with a broad phase: a hashed uniform grid over the circles' boxes, kept up to date
// as each circle moves, so that a test near a point or along a beam meets only the circles
// around it instead of the whole list.
//
// Lockstep: a walk through the grid calls the visit for the candidate entries in list order
// (the order in which they were appended), which is the order of a walk over the whole list.
// Every entry left out lies so far from the test's box that no test of the game could hit
// it: the box each circle is filed under covers its sweep from the previous position and
// twice its radius (a beam's far end reaches that far), with a margin above rounding. When a
// visit changes the list (a circle moves, one is appended, one goes), the rest of the walk
// goes on over the whole list from the entry just visited, as the plain walk would see it.
// So the visits, and the hits they apply, are exactly those of the plain walk.
//
// Entries are appended through `add` (GameObject::getCollisionCircles); nodes of another kind
// put into the list (tests do) make every walk a plain one, as does a box that is not finite
// or covers more cells than the list holds entries.
//
// Memory: a list's entries are small plain nodes (no object of the engine's tree), and what a
// gathering reads of each candidate (its box, its last gathering, its place in the list) sits
// in one dense array of the list's slots, which the grid's cells name by number: the broad
// phase of a long list walks contiguous memory instead of the nodes.
//
// Time: filing an entry anew costs the same however crowded its cells are. An entry is filed
// anew only when its box leaves its cells, and each of its places in a bucket is recorded, so
// that leaving a bucket moves the bucket's last reference into the hole instead of searching
// for its own. The order inside a bucket decides nothing: a gathering sorts its candidates by
// their place in the list, which no two entries share.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "math/V3.h"
#include "object/QovBase.h"

class CircleList;
class CollisionCircle;

// The box of a test, in the plane: a point with a margin, a beam, a circle's path.
struct CircleBox {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;

    static CircleBox around(const V3& p, float margin);
    // Both ends of the beam, widened by the half width.
    static CircleBox beam(const V3& origin, float angle, float length, float halfWidth);
    // The circle's path from its previous position, widened by its radius.
    static CircleBox path(const CollisionCircle& circle);
};

// One node of a circle list: a weak reference to the circle (null once the circle has gone),
// filed in the list's grid.
class CircleEntry : public BasicLink {
public:
    explicit CircleEntry(CollisionCircle* circle);
    ~CircleEntry() override;

    // From the object pool, as the objects' blocks: a wave start that files thousands of
    // circles makes no heap call for each.
    static void* operator new(size_t bytes) { return QovBase::operator new(bytes); }
    static void operator delete(void* block, size_t bytes) noexcept { QovBase::operator delete(block, bytes); }

private:
    friend class CircleList;
    CircleList* list_ = nullptr;            // the list whose grid files it, null when filed nowhere
    CollisionCircle* circle_ = nullptr;     // null once the circle has gone
    CircleEntry* nextOfCircle_ = nullptr;   // the circle's other entries
    uint64_t order_ = 0;                    // grows along the list
    int32_t cx0_ = 0, cy0_ = 0, cx1_ = 0, cy1_ = 0; // its cells
    int32_t slot_ = -1;                     // its slot while filed (in the cells or oversized), else -1
    int32_t oversizedSlot_ = -1;            // its place among the oversized entries, or -1
};

class CircleList : public QovBase {
public:
    CircleList();
    ~CircleList() override;

    // Appends a node for the circle.
    void add(CollisionCircle* circle);
    // Files an entry of this kind; any other node makes the walks plain.
    void addChild(BasicLink* child) override;
    void removeChild(BasicLink* child) override;

    // Calls visit(BasicLink* entry) for the entries whose circles a test inside the box may
    // reach, in list order, until it returns true (see the top of the file).
    template <class Visit>
    void walkNear(const CircleBox& box, Visit&& visit);
    // The plain walk over every entry (tests without a bound, such as cones).
    template <class Visit>
    void walkAll(Visit&& visit) {
        for (BasicLink* e = firstChild; e; e = e->next)
            if (visit(e)) return;
    }

    // The circle a node of a list names: an entry's circle, or the target of a weak reference
    // of another kind (an object, as tests add) when it is a circle; null once the circle has
    // gone. A list holds no other nodes: the only nodes that are no objects are its entries.
    static CollisionCircle* circleOf(BasicLink* node) {
        if (node->asObject()) return foreignCircleOf(node);
        return static_cast<CircleEntry*>(node)->circle_;
    }

    // Drops the nodes whose circle has gone (the controller, once a frame). The list is walked
    // only when a circle of its entries has gone since the last time, or nodes of another
    // kind are in it: a frame without a loss costs nothing however long the list.
    void pruneGone();

    // Fetches what filing the entry anew reads of it (its fields past the list node).
    static void prefetch(const CircleEntry* entry) {
        __builtin_prefetch(reinterpret_cast<const char*>(entry) + sizeof(BasicLink));
        __builtin_prefetch(reinterpret_cast<const char*>(entry) + sizeof(CircleEntry) - 1);
    }
    // A circle's position, previous position or radius changed: its entries are filed anew.
    static void circleMoved(CollisionCircle* circle);
    // The circle goes: its entries keep their place in the list with no circle.
    static void circleGone(CollisionCircle* circle);

private:
    friend class CircleEntry;
    // What a gathering reads of a filed entry, by the entry's slot number.
    struct Slot {
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f; // the box it is filed under
        uint64_t stamp = 0;                               // the last gathering that took it
        uint64_t order = 0;                               // the entry's place in the list
    };
    static CollisionCircle* foreignCircleOf(BasicLink* node);
    // The candidates of the box in list order, or null when the walk must be plain. The
    // vector belongs to the walk until release.
    std::vector<CircleEntry*>* gather(const CircleBox& box);
    void release() { --depth_; }
    void file(CircleEntry* entry);
    void unfile(CircleEntry* entry);
    void refile(CircleEntry* entry);
    void insertCells(CircleEntry* entry, const CircleBox& box);
    void removeCells(CircleEntry* entry);
    void grow();
    // The cell's two numbers as one key, spread by Fibonacci hashing (the top bits).
    uint32_t bucketOf(int32_t cx, int32_t cy) const {
        const uint64_t key = uint64_t(static_cast<uint32_t>(cx)) << 32 | static_cast<uint32_t>(cy);
        return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 32) >> shift_;
    }

    // An entry covering more cells is kept aside (oversized) and met by every walk.
    static constexpr int32_t kMostCellsPerEntry = 16;
    // A bucket holds references: the slot number above the number of the cell among the
    // entry's (row by row from its first), so that the reference moved into a hole can tell
    // its entry where it went.
    static constexpr uint32_t kCellBits = 4;
    static constexpr uint32_t kCellMask = (1u << kCellBits) - 1;
    static_assert(kMostCellsPerEntry <= int32_t(kCellMask) + 1, "a cell's number fits its bits");
    // Slots from this number on are never filed in cells: their references would not fit.
    static constexpr uint32_t kSlotsInCells = 1u << (32 - kCellBits);
    // Where a slot's references sit in their buckets, by the number of the cell.
    struct Places {
        uint32_t at[kMostCellsPerEntry];
    };
    void fileInBucket(uint32_t slot, uint32_t cell, int32_t cx, int32_t cy) {
        std::vector<uint32_t>& bucket = buckets_[bucketOf(cx, cy)];
        places_[slot].at[cell] = uint32_t(bucket.size());
        bucket.push_back(slot << kCellBits | cell);
    }

    // References by cell; the slots, where their references sit, the entry filed in each and
    // the free slots.
    std::vector<std::vector<uint32_t>> buckets_;
    uint32_t shift_ = 0;
    std::vector<Slot> slots_;
    std::vector<Places> places_;
    std::vector<CircleEntry*> slotEntries_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> oversized_;
    std::vector<uint32_t> foundSlots_;
    std::vector<std::unique_ptr<std::vector<CircleEntry*>>> scratch_;
    uint32_t depth_ = 0;
    int32_t filed_ = 0;
    int32_t entries_ = 0;
    int32_t gone_ = 0; // entries whose circle went since the last pruneGone()
    uint64_t nextOrder_ = 0;
    uint64_t stamp_ = 0;
    uint64_t changes_ = 0;
    bool bForeign_ = false;
};

template <class Visit>
void CircleList::walkNear(const CircleBox& box, Visit&& visit) {
    std::vector<CircleEntry*>* found = gather(box);
    if (!found) {
        walkAll(visit);
        return;
    }
    struct Release {
        CircleList* list;
        ~Release() { list->release(); }
    } const releaseOnExit{this};
    const uint64_t changes = changes_;
    for (CircleEntry* entry : *found) {
        if (visit(static_cast<BasicLink*>(entry))) return;
        if (changes_ == changes) continue;
        // The list changed under the walk: the rest as the plain walk meets it.
        for (BasicLink* e = entry->next; e; e = e->next)
            if (visit(e)) return;
        return;
    }
}
