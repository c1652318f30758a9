// The lockstep audit of one role.
#include "net/LockstepAudit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Format.h"
#include "object/QovBase.h"
#include "object/RuntimeClass.h"

namespace {

// Codes of values that no finite value below 2^62 quanta reaches.
constexpr int64_t kNanCode = std::numeric_limits<int64_t>::min();
constexpr int64_t kPlusInfinityCode = std::numeric_limits<int64_t>::max();
constexpr int64_t kMinusInfinityCode = std::numeric_limits<int64_t>::min() + 1;
constexpr double kLargestQuanta = 4.0e18;

bool sameText(const char16_t* a, const char16_t* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return std::u16string_view(a) == std::u16string_view(b);
}

// A wave's start writes thousands of entries in one frame: each takes one cache line.
static_assert(sizeof(LockstepAudit::Entry) == 64);

} // namespace

int64_t LockstepAudit::quantise(double value) {
    if (std::isnan(value)) return kNanCode;
    const double quanta = std::nearbyint(value / kQuantum);
    if (quanta >= kLargestQuanta) return kPlusInfinityCode;
    if (quanta <= -kLargestQuanta) return kMinusInfinityCode;
    return static_cast<int64_t>(quanta);
}

bool LockstepAudit::Entry::sameAs(const Entry& other) const {
    if (kind != other.kind || uid != other.uid || cls != other.cls || count != other.count ||
        drawsBefore != other.drawsBefore || !sameText(what, other.what))
        return false;
    for (int32_t i = 0; i < count; ++i)
        if (values[i] != other.values[i]) return false;
    return true;
}

void LockstepAudit::recordCreation(int32_t uid, const RuntimeClass* cls) {
    if (!bEnabled) return;
    Entry entry;
    entry.kind = Entry::CREATION;
    entry.uid = uid;
    entry.cls = cls;
    entry.drawsBefore = draws_;
    append(entry);
}

void LockstepAudit::recordProbe(const char16_t* what, const QovBase* object, const double* values, int32_t count) {
    if (!bEnabled) return;
    Entry entry;
    entry.kind = Entry::PROBE;
    entry.what = what;
    if (object) {
        entry.uid = object->objectUID;
        entry.cls = object->getRuntimeClass();
    }
    entry.count = static_cast<int8_t>(count < 0 ? 0 : (count > kMaxValues ? kMaxValues : count));
    for (int32_t i = 0; i < entry.count; ++i) entry.values[i] = quantise(values[i]);
    entry.drawsBefore = draws_;
    append(entry);
}

void LockstepAudit::append(const Entry& entry) {
    if (kept_ == ring_.size()) {
        std::vector<Entry> larger(std::max(kFirstRing, 2 * ring_.size()));
        for (size_t i = 0; i < kept_; ++i) larger[i] = ring_[(head_ + i) & (ring_.size() - 1)];
        ring_.swap(larger);
        head_ = 0;
    }
    ring_[(head_ + kept_) & (ring_.size() - 1)] = entry;
    ++kept_;
}

void LockstepAudit::restart() {
    head_ = 0;
    kept_ = 0;
    first_ = 0;
    draws_ = 0;
}

void LockstepAudit::forgetBefore(uint64_t index) {
    if (index <= first_) return;
    const size_t forgotten = size_t(std::min<uint64_t>(index - first_, kept_));
    if (forgotten == 0) return;
    head_ = (head_ + forgotten) & (ring_.size() - 1);
    kept_ -= forgotten;
    first_ += forgotten;
    // The few kept after a check (its neighbours) move to the ring's start, so that the next
    // frame's entries go to the memory this frame's went to, still in the cache, rather than
    // to the ring's coldest part.
    if (kept_ <= kMostMoved && head_ != 0) {
        Entry moved[kMostMoved];
        for (size_t i = 0; i < kept_; ++i) moved[i] = ring_[(head_ + i) & (ring_.size() - 1)];
        for (size_t i = 0; i < kept_; ++i) ring_[i] = moved[i];
        head_ = 0;
    }
}

WString LockstepAudit::describe(const Entry& entry) {
    const WString name = entry.cls ? entry.cls->getName() : WString(u"-");
    if (entry.kind == Entry::CREATION)
        return formatString(u"creation uid=%d %s draws=%llu", entry.uid, name,
                            static_cast<unsigned long long>(entry.drawsBefore));
    WString values;
    for (int32_t i = 0; i < entry.count; ++i) {
        if (i > 0) values += u", ";
        const int64_t v = entry.values[i];
        if (v == kNanCode)
            values += u"nan";
        else if (v == kPlusInfinityCode)
            values += u"+inf";
        else if (v == kMinusInfinityCode)
            values += u"-inf";
        else
            values += formatString(u"%.3f", double(v) * kQuantum);
    }
    return formatString(u"probe %s uid=%d %s (%s) draws=%llu", WString(entry.what ? entry.what : u"?"), entry.uid, name,
                        values, static_cast<unsigned long long>(entry.drawsBefore));
}
