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
