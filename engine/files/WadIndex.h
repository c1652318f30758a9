// The lookup that opening an archive entry goes through: an open-addressing table over the
// mounted archives' entries, each kept with where it lives and its name's characters in
// blocks of their own, so that an open touches a small slot, one entry and one name and
// allocates nothing, however many entries the archives hold. Data loaded in the archives'
// order skips even the slot: the entry after the last one found is tried first.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/WString.h"

class File;

class WadIndex {
public:
    // Where an entry's bytes are: `storedSize` bytes at `offset` of the mounted archive's open
    // file, inflating to `size` bytes (stored as they are when the two are equal).
    struct Location {
        const File* archive = nullptr;
        uint32_t offset = 0;
        uint32_t size = 0;
        uint32_t storedSize = 0;
    };

    // Adds the name unless it is there already (the first record of a name stays, as in the
    // file manager's table). The archive must not be null.
    void insert(const WString& name, const Location& where);
    // Where the named entry lives, or null when no mounted archive holds it.
    const Location* find(const WString& name) const;
    void clear();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Location where;
        uint32_t nameStart = 0; // in names_
        uint32_t nameLength = 0;
    };
    // A slot names an entry by its place in entries_ plus one (0: empty) beside the top half
    // of the name's hash, so that a probe reads its entry only when the hashes agree.
    struct Slot {
        uint32_t hashTop = 0;
        uint32_t entry = 0;
    };

    static uint64_t hashOf(const char16_t* text, size_t length);
    bool matches(const Entry& entry, const char16_t* text, size_t length) const;
    void grow();

    std::vector<Slot> slots_; // a power of two long, at most half full
    // The entries and their names in the order they came, which is the archives' own order:
    // data loaded in that order reads both front to back.
    std::vector<Entry> entries_;
    std::vector<char16_t> names_;
    // The place in entries_ after the entry found last (opens may come from several threads).
    mutable std::atomic<uint32_t> nextGuess_{0};
};
