// Circle lists: the entries, their boxes and cells, and the gathering of a walk's candidates.
#include "world/CircleList.h"

#include <algorithm>
#include <cmath>

#include "world/CollisionCircle.h"

namespace {

// The side of a grid cell: a few enemies wide, so that a bullet's box meets one to four cells.
constexpr float kCellSide = 64.0f;
constexpr float kCellsPerUnit = 1.0f / kCellSide;
// Beyond this coordinate a box is not filed in cells (the cell numbers would overflow).
constexpr float kFarCoordinate = 1.0e7f;
// An entry whose box covers more cells is kept aside and met by every walk.
constexpr int64_t kMostCellsPerEntry = 16;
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

CircleEntry::CircleEntry(CollisionCircle* circle) : ObjectReference(circle), circle_(circle) {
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
        }
        e->circle_ = nullptr;
    }
}

void CircleList::file(CircleEntry* entry) {
    if (!entry->circle_) return;
    if (buckets_.empty()) {
        shift_ = 32 - kFirstBucketBits;
        buckets_.resize(size_t(1) << kFirstBucketBits);
    }
    // The box is set apart from any a circle can have, so the first refile files it.
    entry->x0_ = entry->y0_ = entry->x1_ = entry->y1_ = std::nanf("");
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
    if (entry->bFiled_ && box.x0 == entry->x0_ && box.y0 == entry->y0_ && box.x1 == entry->x1_ &&
        box.y1 == entry->y1_)
        return;
    ++changes_;
    entry->x0_ = box.x0;
    entry->y0_ = box.y0;
    entry->x1_ = box.x1;
    entry->y1_ = box.y1;
    if (entry->bFiled_ && entry->oversizedSlot_ < 0 && finiteBox(box) && cellOf(box.x0) == entry->cx0_ &&
        cellOf(box.y0) == entry->cy0_ && cellOf(box.x1) == entry->cx1_ && cellOf(box.y1) == entry->cy1_)
        return;
    removeCells(entry);
    insertCells(entry);
}

void CircleList::insertCells(CircleEntry* entry) {
    entry->bFiled_ = true;
    const CircleBox box{entry->x0_, entry->y0_, entry->x1_, entry->y1_};
    if (finiteBox(box)) {
        entry->cx0_ = cellOf(box.x0);
        entry->cy0_ = cellOf(box.y0);
        entry->cx1_ = cellOf(box.x1);
        entry->cy1_ = cellOf(box.y1);
        const int64_t cells = int64_t(entry->cx1_ - entry->cx0_ + 1) * int64_t(entry->cy1_ - entry->cy0_ + 1);
        if (cells <= kMostCellsPerEntry) {
            for (int32_t cy = entry->cy0_; cy <= entry->cy1_; ++cy)
                for (int32_t cx = entry->cx0_; cx <= entry->cx1_; ++cx) buckets_[bucketOf(cx, cy)].push_back(entry);
            if (++filed_ > 2 * int32_t(buckets_.size())) grow();
            return;
        }
    }
    entry->oversizedSlot_ = int32_t(oversized_.size());
    oversized_.push_back(entry);
}

void CircleList::removeCells(CircleEntry* entry) {
    if (!entry->bFiled_) return;
    entry->bFiled_ = false;
    if (entry->oversizedSlot_ >= 0) {
        CircleEntry* last = oversized_.back();
        oversized_[size_t(entry->oversizedSlot_)] = last;
        last->oversizedSlot_ = entry->oversizedSlot_;
        oversized_.pop_back();
        entry->oversizedSlot_ = -1;
        return;
    }
    --filed_;
    for (int32_t cy = entry->cy0_; cy <= entry->cy1_; ++cy)
        for (int32_t cx = entry->cx0_; cx <= entry->cx1_; ++cx) {
            std::vector<CircleEntry*>& bucket = buckets_[bucketOf(cx, cy)];
            const auto at = std::find(bucket.begin(), bucket.end(), entry);
            *at = bucket.back();
            bucket.pop_back();
        }
}

// Four times the buckets, every entry filed again.
void CircleList::grow() {
    std::vector<CircleEntry*> all;
    for (const auto& bucket : buckets_)
        for (CircleEntry* e : bucket)
            if (e->stamp_ != stamp_ + 1) {
                e->stamp_ = stamp_ + 1;
                all.push_back(e);
            }
    ++stamp_;
    shift_ -= 2;
    buckets_.assign(buckets_.size() * 4, {});
    for (CircleEntry* e : all)
        for (int32_t cy = e->cy0_; cy <= e->cy1_; ++cy)
            for (int32_t cx = e->cx0_; cx <= e->cx1_; ++cx) buckets_[bucketOf(cx, cy)].push_back(e);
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
    const auto take = [&](CircleEntry* e) {
        if (e->stamp_ == stamp) return;
        e->stamp_ = stamp;
        // A box with no number in it (a circle at no place) never compares: it is taken.
        if (e->x1_ < box.x0 || e->x0_ > box.x1 || e->y1_ < box.y0 || e->y0_ > box.y1) return;
        found.push_back(e);
    };
    if (!buckets_.empty())
        for (int32_t cy = cy0; cy <= cy1; ++cy)
            for (int32_t cx = cx0; cx <= cx1; ++cx)
                for (CircleEntry* e : buckets_[bucketOf(cx, cy)]) take(e);
    for (CircleEntry* e : oversized_) take(e);
    std::sort(found.begin(), found.end(), [](const CircleEntry* a, const CircleEntry* b) { return a->order_ < b->order_; });
    return &found;
}
