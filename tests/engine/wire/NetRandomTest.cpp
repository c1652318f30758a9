// The shared generator must reproduce MT19937 exactly (peers and recordings depend on it),
// and may only be drawn from where every side draws alike.
#include <gtest/gtest.h>

#include <random>

#include "FatalTrap.h"
#include "wire/NetRandom.h"

namespace {
bool bothSides = true;
bool sharedDrawAllowed() { return bothSides; }

class NetRandomTest : public ::testing::Test {
protected:
    void SetUp() override {
        bothSides = true;
        NetRandom::setSharedDrawCheck(&sharedDrawAllowed);
    }
    void TearDown() override { NetRandom::setSharedDrawCheck(nullptr); }
};
} // namespace

TEST_F(NetRandomTest, MatchesTheStandardMersenneTwister) {
    for (uint32_t seed : {0u, 1u, 5489u, 19650218u, 0xDEADBEEFu, 0xFFFFFFFFu}) {
        NetRandom r;
        r.seed(seed);
        EXPECT_EQ(r.mti, 624);
        std::mt19937 reference(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(r.next(), reference()) << "seed " << seed << " draw " << i;
    }
}

TEST_F(NetRandomTest, UnseededGeneratorStartsFromTheDefaultSeed) {
    NetRandom r;
    EXPECT_EQ(r.mti, 625);
    std::mt19937 reference; // default seed 5489
    EXPECT_EQ(r.next(), 3499211612u);
    reference();
    for (int i = 0; i < 700; ++i) ASSERT_EQ(r.next(), reference());
}

TEST_F(NetRandomTest, DrawsOfZeroTakeNothingAndDrawsOfOneStillConsume) {
    NetRandom r, twin;
    r.seed(7);
    twin.seed(7);
    EXPECT_EQ(r.getI(0), 0u);
    EXPECT_EQ(r.getF(0.0f), 0.0f);
    EXPECT_EQ(r.mti, 624);
    EXPECT_EQ(r.getI(1), 0u);
    twin.next();
    EXPECT_EQ(r.next(), twin.next());
}

TEST_F(NetRandomTest, ValuesStayInTheirRanges) {
    NetRandom r;
    r.seed(99);
    NetRandom twin;
    twin.seed(99);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(r.getI(6), twin.next() % 6);
        const float up = r.getF(2.5f);
        EXPECT_TRUE(up >= 0.0f && up < 2.5f) << up;
        twin.next();
        const float down = r.getF(-3.0f);
        EXPECT_TRUE(down <= 0.0f && down > -3.0f) << down;
        twin.next();
    }
}

TEST_F(NetRandomTest, LargestDrawGivesZero) {
    // Find a generator state whose next output is 0xFFFFFFFF by planting it: the state word
    // that tempers to all ones is the untempered value of 0xFFFFFFFF.
    NetRandom r;
    r.seed(1);
    r.next(); // generated, index 1
    uint32_t y = 0xFFFFFFFFu;
    // Undo the tempering steps in reverse order.
    y ^= y >> 18;
    y ^= (y << 15) & 0xEFC60000u;
    uint32_t t = y;
    for (int i = 0; i < 5; ++i) t = y ^ ((t << 7) & 0x9D2C5680u);
    y = t;
    t = y;
    for (int i = 0; i < 3; ++i) t = y ^ (t >> 11);
    r.mt[r.mti] = t;
    NetRandom copy = r;
    ASSERT_EQ(copy.next(), 0xFFFFFFFFu);
    EXPECT_EQ(r.getF(1.0f), 0.0f);
}

TEST_F(NetRandomTest, DrawingOutsideCodeThatRunsOnBothSidesIsFatal) {
    NetRandom r;
    bothSides = false;
    EXPECT_FATAL(r.getI(5), u"Assertion failed.");
    EXPECT_FATAL(r.getF(1.0f), u"Assertion failed.");
    NetRandom::setSharedDrawCheck(nullptr);
    try {
        r.getI(3);
        FAIL() << "no fatal error";
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.statement), "THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient");
    }
    EXPECT_EQ(r.mti, 625); // nothing was drawn
}

TEST_F(NetRandomTest, StateSurvivesItsStoredForm) {
    NetRandom r;
    r.seed(12345);
    for (int i = 0; i < 100; ++i) r.next();
    uint8_t stored[NetRandom::STATE_SIZE];
    r.saveState(stored);
    EXPECT_EQ(stored[NetRandom::STATE_SIZE - 4], 100); // the index, least significant byte first
    NetRandom back;
    ASSERT_TRUE(back.loadState(stored, sizeof stored));
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(back.next(), r.next());

    stored[NetRandom::STATE_SIZE - 4] = 0x73; // index 627: no generator has it
    stored[NetRandom::STATE_SIZE - 3] = 0x02;
    NetRandom untouched;
    EXPECT_FALSE(untouched.loadState(stored, sizeof stored));
    EXPECT_FALSE(untouched.loadState(stored, sizeof stored - 1));
    EXPECT_EQ(untouched.mti, 625);
}
