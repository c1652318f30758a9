// Circle lists: the entries, their boxes and cells, and the gathering of a walk's candidates.
#include "world/CircleList.h"

#include <algorithm>
#include <cmath>

#include "screens/ObjectReference.h"
#include "world/CollisionCircle.h"

namespace {

// The side of a grid cell: a few enemies wide, so that a bullet's box meets one to four cells.
constexpr float kCellSide = 64.0f;
constexpr float kCellsPerUnit = 1.0f / kCellSide;
// Beyond this coordinate a box is not filed in cells (the cell numbers would overflow).
constexpr float kFarCoordinate = 1.0e7f;
// A walk over at most this many entries is plain: the grid would not pay.
constexpr int32_t kPlainUpTo = 8;
// A walk whose box covers more cells than this is plain.
constexpr int64_t kMostCellsPerWalk = 4096;
constexpr uint32_t kFirstBucketBits = 10;

// A margin far above the rounding of the tests' own arithmetic at these coordinates.
float marginAt(float a, float b, float c, float d) {
    const float largest = std::max(std::max(std::fabs(a), std::fabs(b)), std::max(std::fabs(c), std::fabs(d)));
    return 1.0f + 1.0e-4f * largest;
}

bool finiteBox(const CircleBox& box) {
    return std::isfinite(box.x0) && std::isfinite(box.y0) && std::isfinite(box.x1) && std::isfinite(box.y1) &&
           box.x0 >= -kFarCoordinate && box.y0 >= -kFarCoordinate && box.x1 <= kFarCoordinate &&
           box.y1 <= kFarCoordinate;
}

int32_t cellOf(float v) { return static_cast<int32_t>(std::floor(v * kCellsPerUnit)); }

} // namespace

CircleBox CircleBox::around(const V3& p, float margin) {
    const float m = std::fabs(margin) + marginAt(p.x, p.y, 0.0f, 0.0f);
    return {p.x - m, p.y - m, p.x + m, p.y + m};
}

CircleBox CircleBox::beam(const V3& origin, float angle, float length, float halfWidth) {
    const float ex = origin.x + std::cos(angle) * length, ey = origin.y + std::sin(angle) * length;
    const float m = std::fabs(halfWidth) + marginAt(origin.x, origin.y, ex, ey);
    return {std::min(origin.x, ex) - m, std::min(origin.y, ey) - m, std::max(origin.x, ex) + m,
            std::max(origin.y, ey) + m};
}

CircleBox CircleBox::path(const CollisionCircle& c) {
    const V3& a = c.position;
    const V3& b = c.previousPosition;
    const float m = std::fabs(c.radius) + marginAt(a.x, a.y, b.x, b.y);
    return {std::min(a.x, b.x) - m, std::min(a.y, b.y) - m, std::max(a.x, b.x) + m, std::max(a.y, b.y) + m};
}

CircleEntry::CircleEntry(CollisionCircle* circle) : circle_(circle) {
    if (!circle) return;
    nextOfCircle_ = circle->listEntries_;
    circle->listEntries_ = this;
}

CircleEntry::~CircleEntry() {
    if (list_) list_->unfile(this);
    if (!circle_) return;
    for (CircleEntry** at = &circle_->listEntries_; *at; at = &(*at)->nextOfCircle_)
        if (*at == this) {
            *at = nextOfCircle_;
            break;
        }
}

CircleList::CircleList() = default;

// The entries go while the grid still exists.
CircleList::~CircleList() { deleteChildren(); }

void CircleList::add(CollisionCircle* circle) { addChild(new CircleEntry(circle)); }

CollisionCircle* CircleList::foreignCircleOf(BasicLink* node) {
    auto* reference = dynamic_cast<ObjectReference*>(node->asObject());
    return reference ? dynamic_cast<CollisionCircle*>(reference->getTarget()) : nullptr;
}

void CircleList::addChild(BasicLink* child) {
    QovBase::addChild(child);
    ++changes_;
    auto* entry = dynamic_cast<CircleEntry*>(child);
    if (!entry || entry->list_) {
        bForeign_ = true;
        return;
    }
    entry->list_ = this;
    entry->order_ = nextOrder_++;
    ++entries_;
    if (!entry->circle_) ++gone_;
    file(entry);
}

void CircleList::removeChild(BasicLink* child) {
    auto* entry = dynamic_cast<CircleEntry*>(child);
    if (entry && entry->list_ == this) unfile(entry);
    QovBase::removeChild(child);
}

void CircleList::circleMoved(CollisionCircle* circle) {
    for (CircleEntry* e = circle->listEntries_; e; e = e->nextOfCircle_)
        if (e->list_) e->list_->refile(e);
}

void CircleList::circleGone(CollisionCircle* circle) {
    while (CircleEntry* e = circle->listEntries_) {
        circle->listEntries_ = e->nextOfCircle_;
        e->nextOfCircle_ = nullptr;
        if (e->list_) {
            e->list_->removeCells(e);
            ++e->list_->changes_;
            ++e->list_->gone_;
        }
        e->circle_ = nullptr;
    }
}

void CircleList::pruneGone() {
    if (gone_ == 0 && !bForeign_) return;
    gone_ = 0;
    for (ChildIterator it(this, ChildIterator::DESTROY_DELETED); !it.done; it.advance()) {
        // Marked, not destroyed here: the walk destroys it once it has moved past it.
        if (!circleOf(it.current)) it.current->bDeleted = true;
    }
}

void CircleList::file(CircleEntry* entry) {
    if (!entry->circle_) return;
    if (buckets_.empty()) {
        shift_ = 32 - kFirstBucketBits;
        buckets_.resize(size_t(1) << kFirstBucketBits);
    }
    refile(entry);
}

void CircleList::unfile(CircleEntry* entry) {
    removeCells(entry);
    entry->list_ = nullptr;
    --entries_;
    ++changes_;
}

void CircleList::refile(CircleEntry* entry) {
    const CollisionCircle& c = *entry->circle_;
    const V3& a = c.position;
    const V3& b = c.previousPosition;
    const float m = 2.0f * std::fabs(c.radius) + marginAt(a.x, a.y, b.x, b.y);
    const CircleBox box{std::min(a.x, b.x) - m, std::min(a.y, b.y) - m, std::max(a.x, b.x) + m,
                        std::max(a.y, b.y) + m};
    if (entry->slot_ >= 0) {
        Slot& slot = slots_[size_t(entry->slot_)];
        if (box.x0 == slot.x0 && box.y0 == slot.y0 && box.x1 == slot.x1 && box.y1 == slot.y1) return;
        ++changes_;
        if (entry->oversizedSlot_ < 0 && finiteBox(box) && cellOf(box.x0) == entry->cx0_ &&
            cellOf(box.y0) == entry->cy0_ && cellOf(box.x1) == entry->cx1_ && cellOf(box.y1) == entry->cy1_) {
            slot.x0 = box.x0;
            slot.y0 = box.y0;
            slot.x1 = box.x1;
            slot.y1 = box.y1;
            return;
        }
        removeCells(entry);
    } else {
        ++changes_;
    }
    insertCells(entry, box);
}

void CircleList::insertCells(CircleEntry* entry, const CircleBox& box) {
    uint32_t slot = 0;
    if (freeSlots_.empty()) {
        slot = uint32_t(slots_.size());
        slots_.emplace_back();
        places_.emplace_back();
        slotEntries_.push_back(nullptr);
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    entry->slot_ = int32_t(slot);
    slotEntries_[slot] = entry;
    // Stamp 0 is no gathering's.
    slots_[slot] = Slot{box.x0, box.y0, box.x1, box.y1, 0, entry->order_};
    if (finiteBox(box)) {
        entry->cx0_ = cellOf(box.x0);
        entry->cy0_ = cellOf(box.y0);
        entry->cx1_ = cellOf(box.x1);
        entry->cy1_ = cellOf(box.y1);
        const int64_t cells = int64_t(entry->cx1_ - entry->cx0_ + 1) * int64_t(entry->cy1_ - entry->cy0_ + 1);
        if (cells <= kMostCellsPerEntry && slot < kSlotsInCells) {
            uint32_t cell = 0;
            for (int32_t cy = entry->cy0_; cy <= entry->cy1_; ++cy)
                for (int32_t cx = entry->cx0_; cx <= entry->cx1_; ++cx) fileInBucket(slot, cell++, cx, cy);
            if (++filed_ > 2 * int32_t(buckets_.size())) grow();
            return;
        }
    }
    entry->oversizedSlot_ = int32_t(oversized_.size());
    oversized_.push_back(slot);
}

void CircleList::removeCells(CircleEntry* entry) {
    if (entry->slot_ < 0) return;
    const auto slot = uint32_t(entry->slot_);
    const bool inCells = entry->oversizedSlot_ < 0;
    if (!inCells) {
        // The last oversized entry takes its place (it may be this one).
        const uint32_t last = oversized_.back();
        oversized_[size_t(entry->oversizedSlot_)] = last;
        slotEntries_[last]->oversizedSlot_ = entry->oversizedSlot_;
        oversized_.pop_back();
        entry->oversizedSlot_ = -1;
    }
    entry->slot_ = -1;
    slotEntries_[slot] = nullptr;
    freeSlots_.push_back(slot);
    if (!inCells) return;
    --filed_;
    const Places& places = places_[slot];
    uint32_t cell = 0;
    for (int32_t cy = entry->cy0_; cy <= entry->cy1_; ++cy)
        for (int32_t cx = entry->cx0_; cx <= entry->cx1_; ++cx) {
            // The bucket's last reference fills the hole (it may be this one).
            std::vector<uint32_t>& bucket = buckets_[bucketOf(cx, cy)];
            const uint32_t at = places.at[cell++];
            const uint32_t last = bucket.back();
            bucket[at] = last;
            places_[last >> kCellBits].at[last & kCellMask] = at;
            bucket.pop_back();
        }
}

// Four times the buckets, every entry filed again.
void CircleList::grow() {
    shift_ -= 2;
    buckets_.assign(buckets_.size() * 4, {});
    for (size_t slot = 0; slot < slotEntries_.size(); ++slot) {
        const CircleEntry* e = slotEntries_[slot];
        if (!e || e->oversizedSlot_ >= 0) continue;
        uint32_t cell = 0;
        for (int32_t cy = e->cy0_; cy <= e->cy1_; ++cy)
            for (int32_t cx = e->cx0_; cx <= e->cx1_; ++cx) fileInBucket(uint32_t(slot), cell++, cx, cy);
    }
}

std::vector<CircleEntry*>* CircleList::gather(const CircleBox& box) {
    if (bForeign_) {
        if (firstChild) return nullptr;
        bForeign_ = false;
    }
    if (entries_ <= kPlainUpTo || !finiteBox(box)) return nullptr;
    const int32_t cx0 = cellOf(box.x0), cy0 = cellOf(box.y0), cx1 = cellOf(box.x1), cy1 = cellOf(box.y1);
    const int64_t cells = int64_t(cx1 - cx0 + 1) * int64_t(cy1 - cy0 + 1);
    if (cells > kMostCellsPerWalk || cells > entries_) return nullptr;
    if (depth_ == scratch_.size()) scratch_.push_back(std::make_unique<std::vector<CircleEntry*>>());
    std::vector<CircleEntry*>& found = *scratch_[depth_++];
    found.clear();
    const uint64_t stamp = ++stamp_;
    Slot* const slots = slots_.data();
    foundSlots_.clear();
    const auto take = [&](uint32_t slot) {
        Slot& s = slots[slot];
        if (s.stamp == stamp) return;
        s.stamp = stamp;
        // A box with no number in it (a circle at no place) never compares: it is taken.
        if (s.x1 < box.x0 || s.x0 > box.x1 || s.y1 < box.y0 || s.y0 > box.y1) return;
        foundSlots_.push_back(slot);
    };
    if (!buckets_.empty())
        for (int32_t cy = cy0; cy <= cy1; ++cy)
            for (int32_t cx = cx0; cx <= cx1; ++cx)
                for (uint32_t reference : buckets_[bucketOf(cx, cy)]) take(reference >> kCellBits);
    for (uint32_t slot : oversized_) take(slot);
    std::sort(foundSlots_.begin(), foundSlots_.end(),
              [slots](uint32_t a, uint32_t b) { return slots[a].order < slots[b].order; });
    for (uint32_t slot : foundSlots_) found.push_back(slotEntries_[slot]);
    return &found;
}
