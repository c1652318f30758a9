// Helpers with which the stored records force loaded values into their ranges. Each
// returns whether it changed the value, so a record can report that it was repaired.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/Text.h"

namespace recordfix {

// A stored flag is one byte, 0 or 1; any other byte means set. The byte is read as a byte,
// never as a bool, since it may hold anything before this runs.
inline bool flag(bool& value) {
    uint8_t byte;
    std::memcpy(&byte, &value, 1);
    if (byte <= 1) return false;
    byte = 1;
    std::memcpy(&value, &byte, 1);
    return true;
}

// Clamped into [low, high].
inline bool clamp(int32_t& value, int32_t low, int32_t high) {
    const int32_t fixed = value < low ? low : value > high ? high : value;
    if (fixed == value) return false;
    value = fixed;
    return true;
}

// Back to its default when outside [low, high].
inline bool orDefault(int32_t& value, int32_t low, int32_t high, int32_t fallback) {
    if (value >= low && value <= high) return false;
    value = fallback;
    return true;
}

inline bool zero(void* bytes, size_t n) {
    auto* p = static_cast<uint8_t*>(bytes);
    bool changed = false;
    for (size_t i = 0; i < n; ++i) changed |= p[i] != 0;
    std::memset(p, 0, n);
    return changed;
}

// A UTF-8 field rewritten from its own text: terminated inside the field, nothing stale
// after the terminator, malformed bytes replaced.
inline bool utf8Field(uint8_t* field, size_t n) {
    uint8_t before[256];
    if (n > sizeof before) return false;
    std::memcpy(before, field, n);
    storeUtf8Field(field, n, readUtf8Field(field, n));
    return std::memcmp(before, field, n) != 0;
}

} // namespace recordfix
