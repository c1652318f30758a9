// The lockstep audit of one role.
#include "net/LockstepAudit.h"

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
    entries_.push_back(entry);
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
    entry.count = count < 0 ? 0 : (count > kMaxValues ? kMaxValues : count);
    for (int32_t i = 0; i < entry.count; ++i) entry.values[i] = quantise(values[i]);
    entry.drawsBefore = draws_;
    entries_.push_back(entry);
}

void LockstepAudit::restart() {
    entries_.clear();
    first_ = 0;
    draws_ = 0;
}

const LockstepAudit::Entry* LockstepAudit::at(uint64_t index) const {
    if (index < first_ || index >= recorded()) return nullptr;
    return &entries_[size_t(index - first_)];
}

void LockstepAudit::forgetBefore(uint64_t index) {
    while (first_ < index && !entries_.empty()) {
        entries_.pop_front();
        ++first_;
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
