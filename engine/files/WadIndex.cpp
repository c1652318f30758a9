// The archive entry index: linear probing over a power-of-two table kept at most half full.
#include "files/WadIndex.h"

#include <cstring>
#include <functional>
#include <string_view>

#include "base/Fatal.h"

uint64_t WadIndex::hashOf(const char16_t* text, size_t length) {
    return std::hash<std::u16string_view>{}(std::u16string_view(text, length));
}

bool WadIndex::matches(const Entry& entry, const char16_t* text, size_t length) const {
    return entry.nameLength == length &&
           std::memcmp(names_.data() + entry.nameStart, text, length * sizeof(char16_t)) == 0;
}

const WadIndex::Location* WadIndex::find(const WString& name) const {
    if (entries_.empty()) return nullptr;
    // Data is mostly loaded in the archives' order: the entry after the last one found is
    // tried first, which reads memory next to what the last open read.
    const uint32_t next = nextGuess_.load(std::memory_order_relaxed);
    if (next < entries_.size() && matches(entries_[next], name.data(), name.size())) {
        nextGuess_.store(next + 1, std::memory_order_relaxed);
        return &entries_[next].where;
    }
    const uint64_t hash = hashOf(name.data(), name.size());
    const uint32_t top = uint32_t(hash >> 32);
    const size_t mask = slots_.size() - 1;
    for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
        const Slot slot = slots_[i];
        if (slot.entry == 0) return nullptr;
        if (slot.hashTop != top) continue;
        const Entry& entry = entries_[slot.entry - 1];
        if (matches(entry, name.data(), name.size())) {
            nextGuess_.store(slot.entry, std::memory_order_relaxed);
            return &entry.where;
        }
    }
}

void WadIndex::insert(const WString& name, const Location& where) {
    QOV_ASSERT(where.archive != nullptr);
    if ((entries_.size() + 1) * 2 > slots_.size()) grow();
    const uint64_t hash = hashOf(name.data(), name.size());
    const uint32_t top = uint32_t(hash >> 32);
    const size_t mask = slots_.size() - 1;
    size_t i = size_t(hash) & mask;
    for (; slots_[i].entry != 0; i = (i + 1) & mask)
        if (slots_[i].hashTop == top && matches(entries_[slots_[i].entry - 1], name.data(), name.size())) return;
    entries_.push_back(Entry{where, static_cast<uint32_t>(names_.size()), static_cast<uint32_t>(name.size())});
    names_.insert(names_.end(), name.begin(), name.end());
    slots_[i] = Slot{top, static_cast<uint32_t>(entries_.size())};
}

// The slots are placed again from the entries, whose hashes are worked out anew: growing
// happens a few times while archives are mounted, never while entries are opened.
void WadIndex::grow() {
    slots_.assign(slots_.size() < 16 ? 32 : slots_.size() * 2, Slot{});
    const size_t mask = slots_.size() - 1;
    for (size_t k = 0; k < entries_.size(); ++k) {
        const Entry& entry = entries_[k];
        const uint64_t hash = hashOf(names_.data() + entry.nameStart, entry.nameLength);
        size_t i = size_t(hash) & mask;
        while (slots_[i].entry != 0) i = (i + 1) & mask;
        slots_[i] = Slot{uint32_t(hash >> 32), static_cast<uint32_t>(k + 1)};
    }
}

void WadIndex::clear() {
    nextGuess_.store(0, std::memory_order_relaxed);
    slots_.clear();
    entries_.clear();
    names_.clear();
}
