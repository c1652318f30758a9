#include <gtest/gtest.h>

#include <cmath>

#include "util/ColorBlend.h"

TEST(UtilColorBlend, BlendsEachChannelWithItsOwnRoundingAndWrap) {
    const struct {
        uint32_t from, to;
        float t;
        uint32_t expected;
    } cases[] = {
        {0xFF000000, 0xFFFFFFFF, 0.5f, 0xFF7F7F7F}, // 127.5 truncates
        {0xFF000000, 0xFFFFFFFF, 1.0f, 0xFFFFFFFF},
        {0x12345678, 0x9ABCDEF0, 0.0f, 0x12345678},
        {0x12345678, 0x9ABCDEF0, 1.0f, 0x9ABCDEF0},
        // 200.99999994 is 201 once rounded to single precision, so it does not truncate to 200.
        {0x000000C8, 0x000000C9, std::nextafter(1.0f, 0.0f), 0x000000C9},
        // Extrapolation keeps the low 8 bits of each channel and never carries into the next.
        {0x00000000, 0x000000FF, 2.0f, 0x000000FE},
        {0x00001000, 0x00000000, 2.0f, 0x0000F000},  // -16
        {0x00000000, 0x00000001, -0.5f, 0x00000000}, // -0.5 truncates toward zero
        {0x80000000, 0x800000FF, 1e30f, 0x80000000}, // out of integer range: low byte 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(interpolateColor(c.from, c.to, c.t), c.expected) << std::hex << c.from << " " << c.to << " " << c.t;
}
