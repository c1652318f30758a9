// A role's registered objects by UID. UIDs below kDirectUids (every UID of a game's first
// million objects) index a table directly, which packets read in place (ObjectResolver's
// direct table) and which registering and unregistering write without hashing: a wave's
// start registers thousands of objects in one frame and a volley's end unregisters hundreds,
// and a hash table's nodes, scattered through memory, cost a cache miss or two each there.
// Larger UIDs (a long game, or the names a peer gives in an initial state) are kept in a hash
// table beside it. The interface is a map's, for the lookups and walks outside the role.
// The direct table's memory is reserved at once and made (written, so that the system gives
// it pages) a little a frame ahead of the UIDs (prepare): a fresh page costs a fault at its
// first write, and a wave or level start that numbered thousands of objects in one frame took
// a page per 256 of them there. Game thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "object/PoolAllocator.h"
#include "wire/ObjectResolver.h"

class QovBase;
class RuntimeClass;

class RegisteredObjects {
    using Overflow = std::unordered_map<int32_t, QovBase*, std::hash<int32_t>, std::equal_to<int32_t>,
                                        PoolAllocator<std::pair<const int32_t, QovBase*>>>;

public:
    using DirectEntry = ObjectResolver::DirectEntry;
    static constexpr int32_t kDirectUids = 1 << 20;
    // The entries prepare() keeps made past the largest UID entered (512 kB: more than the
    // largest start numbers in one frame), and how many one call makes at most (eight pages).
    static constexpr size_t kReadyEntries = 32768;
    static constexpr size_t kPrepareEntries = 2048;

    // Walks the direct table's UIDs in ascending order, then the larger ones in no order. Its
    // element is a copy of the entry (UID, object), kept in the iterator.
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<int32_t, QovBase*>;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        iterator() = default;
        reference operator*() const { return entry_; }
        pointer operator->() const { return &entry_; }
        iterator& operator++();
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const {
            return table_ == other.table_ && index_ == other.index_ && overflow_ == other.overflow_;
        }
        bool operator!=(const iterator& other) const { return !(*this == other); }

    private:
        friend class RegisteredObjects;
        iterator(const RegisteredObjects* table, size_t index, Overflow::const_iterator overflow);
        // Moves to the first entry at or after the position that holds an object.
        void settle();

        const RegisteredObjects* table_ = nullptr;
        size_t index_ = 0; // in the direct table; its size once the walk is in the overflow
        Overflow::const_iterator overflow_{};
        value_type entry_{0, nullptr};
    };
    using const_iterator = iterator;

    iterator begin() const;
    iterator end() const;
    iterator find(int32_t uid) const;
    size_t count(int32_t uid) const { return lookup(uid) ? 1 : 0; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The object of the UID, or null.
    QovBase* operator[](int32_t uid) const { return lookup(uid); }
    // The object of the UID; throws std::out_of_range when there is none.
    QovBase* at(int32_t uid) const;
    QovBase* lookup(int32_t uid) const {
        if (uid >= 0 && size_t(uid) < direct_.size()) return direct_[size_t(uid)].object;
        if ((uid >= 0 && uid < kDirectUids) || overflow_.empty()) return nullptr;
        const auto found = overflow_.find(uid);
        return found == overflow_.end() ? nullptr : found->second;
    }

    // Enters the object under its UID (not taken yet) with the class it is registered as;
    // true when the direct table grew (its entries may have moved: publish them again).
    bool insert(int32_t uid, QovBase* object, const RuntimeClass* cls);
    void erase(int32_t uid);
    void clear();
    // Makes up to kPrepareEntries more empty entries of the direct table while fewer than
    // kReadyEntries lie past the largest UID entered; called once a frame. True when the table
    // grew (publish its entries again).
    bool prepare();
    // The direct table's entries that insert() made itself (a UID past those made ahead):
    // what touched fresh memory in the frame that numbered them.
    size_t entriesMadeByInsert() const { return madeByInsert_; }

    // The direct table: the entries of UIDs 0 .. directCount()-1 (null object: none).
    const DirectEntry* directEntries() const { return direct_.data(); }
    uint32_t directCount() const { return static_cast<uint32_t>(direct_.size()); }

private:
    void reserveDirect();

    std::vector<DirectEntry> direct_;
    Overflow overflow_;
    size_t size_ = 0;
    // One past the largest UID entered in the direct table.
    size_t used_ = 0;
    size_t madeByInsert_ = 0;
};
