// Counters that stop at the ends of their 32 bits instead of overflowing. A peer may set a
// counter anywhere in its range (a joiner's state, a call's argument, a saved game or a
// profile read back) and the game goes on counting from there: every counter that play makes
// grow grows through these, so that a count at its top stays at its top.
#pragma once

#include <cstdint>
#include <limits>

// A count worked out in 64 bits, held within the 32-bit range.
constexpr int32_t clampedToCount(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// a + b, held within the 32-bit range.
constexpr int32_t saturatingSum(int32_t a, int32_t b) { return clampedToCount(int64_t(a) + int64_t(b)); }

// counter += amount, stopping at the top (or the bottom) of the range.
constexpr void countUp(int32_t& counter, int32_t amount = 1) { counter = saturatingSum(counter, amount); }

// The next value of a counter that only turns a cycle (which barrel fires, where a sway is):
// it wraps round at 32 bits, which keeps every cycle whose length divides 2^32 in step.
constexpr int32_t nextInCycle(int32_t counter) {
    return static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u);
}
