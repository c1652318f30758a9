// Identifiers drawn from the shared generator keep their composition: saved games and the
// master server's records carry identifiers made this way.
#include <gtest/gtest.h>

#include "base/SharedRandom.h"

TEST(SharedRandom, AnIdentifierIsTheUpperHalvesOfTwoDrawsLowFirst) {
    seedSharedRandom(12345);
    const uint32_t first = nextSharedRandom();
    const uint32_t second = nextSharedRandom();
    seedSharedRandom(12345);
    EXPECT_EQ(nextSharedId(), (second & 0xFFFF0000u) | (first >> 16));
    EXPECT_EQ(sharedRandomState(), second);
}

// The unit fraction is one draw's upper half over 65536: 0 at the bottom, never 1 at the top.
TEST(SharedRandom, AUnitFractionIsTheUpperHalfOfOneDraw) {
    // The seed whose next state is `state` (0xB9B33155 is the multiplier's inverse mod 2^32).
    const auto seedBefore = [](uint32_t state) { return (state - 2531011u) * 0xB9B33155u; };
    const struct {
        uint32_t state;
        float expected;
    } cases[] = {
        {0x0000FFFFu, 0.0f},
        {0x80000000u, 0.5f},
        {0xFFFFFFFFu, 65535.0f / 65536.0f},
    };
    for (const auto& c : cases) {
        seedSharedRandom(seedBefore(c.state));
        EXPECT_EQ(sharedRandomUnit(), c.expected) << std::hex << c.state;
        EXPECT_EQ(sharedRandomState(), c.state);
    }
}
