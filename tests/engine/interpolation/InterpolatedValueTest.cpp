// The eased float, vector and angle members: transitions, angle wrapping, replication through
// packets, and the property walk that must never reach them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "FatalTrap.h"
#include "ObjectFixture.h"
#include "interpolation/InterpolatedAngle.h"
#include "interpolation/InterpolatedValue.h"
#include "interpolation/InterpolatedVector.h"
#include "math/Angles.h"
#include "property/PropertyContainer.h"
#include "wire/Packet.h"

namespace {

struct Interpolated : ::testing::Test {
    ScopedObjectList objects;

    // Ticks `seconds` in quarter-second steps (exact in binary, so the sums stay exact).
    template <class T> static void run(T& v, double seconds) {
        for (double t = 0.0; t < seconds; t += 0.25) v.tick(0.0, 0.25);
    }
};

// Writes with `write`, then reads the bytes back with `read`.
template <class W, class R> void roundTrip(W write, R read) {
    Packet packet(Packet::FLAG_COMMANDS);
    write(&packet);
    ASSERT_FALSE(packet.hasError());
    packet.rewindToRead();
    read(&packet);
    EXPECT_FALSE(packet.hasError());
}

} // namespace

TEST_F(Interpolated, SetTargetKeepsTheRateUnlessANewOneIsGiven) {
    for (float keepRate : {0.0f, -3.0f}) {
        InterpolatedValue v(2.0f, 0.5f, 1, true, false);
        v.setTarget(10.0f, keepRate);
        EXPECT_EQ(v.rate, 0.5f);
        EXPECT_EQ(v.start, 2.0f);
        run(v, 1.0);
        EXPECT_EQ(v.value, 6.0f);
        run(v, 1.0);
        EXPECT_EQ(v.value, 10.0f);
        run(v, 1.0);
        EXPECT_EQ(v.value, 10.0f);
        EXPECT_EQ(v.progress, 1.0f);
    }
    InterpolatedValue fast(0.0f, 0.5f, 1, true, false);
    fast.setTarget(4.0f, 2.0f);
    EXPECT_EQ(fast.rate, 2.0f);
    run(fast, 0.25);
    EXPECT_EQ(fast.value, 2.0f);
}

TEST_F(Interpolated, ClampHoldsProgressAndWithoutItTheValueRunsOn) {
    InterpolatedValue clamped(0.0f, 1.0f, 1, true, false);
    clamped.setTarget(8.0f, 0.0f);
    clamped.rate = -1.0f;
    run(clamped, 1.0);
    EXPECT_EQ(clamped.progress, 0.0f);
    EXPECT_EQ(clamped.value, 0.0f);

    InterpolatedValue free(0.0f, 1.0f, 1, false, false);
    free.setTarget(8.0f, 0.0f);
    run(free, 1.5);
    EXPECT_EQ(free.progress, 1.5f);
    EXPECT_EQ(free.value, 12.0f);

    // setValue ends a transition at once.
    free.setValue(3.0f);
    EXPECT_EQ(free.progress, 0.0f);
    EXPECT_EQ(free.start, 3.0f);
    EXPECT_EQ(free.target, 3.0f);
    EXPECT_EQ(free.value, 3.0f);
}

TEST_F(Interpolated, AngleTakesTheShortWayAndWrapsItsTargetAtTheEnd) {
    InterpolatedValue a(0.1f, 1.0f, 1, true, true);
    a.setTarget(6.0f, 0.0f);
    EXPECT_FLOAT_EQ(a.target, 6.0f - kAngleTwoPi); // about -0.283: down through 0, not up
    run(a, 0.5);
    EXPECT_LT(a.value, 0.1f);
    EXPECT_GT(a.value, -0.283f);
    run(a, 0.5);
    EXPECT_FLOAT_EQ(a.target, 6.0f);
    EXPECT_FLOAT_EQ(a.value, 6.0f);

    // Upwards across the wrap point the same way.
    InterpolatedValue b(6.0f, 1.0f, 1, true, true);
    b.setTarget(0.2f, 0.0f);
    EXPECT_FLOAT_EQ(b.target, 0.2f + kAngleTwoPi);

    // retarget bends the running transition towards the nearer copy of the new angle.
    InterpolatedValue c(0.0f, 1.0f, 1, true, true);
    c.setTarget(1.0f, 0.0f);
    run(c, 0.5);
    c.retarget(1.5f + 2.0f * kAngleTwoPi);
    EXPECT_NEAR(c.target, 1.5f, 1e-5f);
    EXPECT_EQ(c.start, 0.0f);
    EXPECT_EQ(c.progress, 0.5f);
    c.retarget(1.0e30f); // too large for a turn to move it: left as it is, no endless loop
    EXPECT_EQ(c.target, 1.0e30f);

    InterpolatedValue plain(0.0f, 1.0f, 1, true, false);
    plain.retarget(100.0f);
    EXPECT_EQ(plain.target, 100.0f);
}

TEST_F(Interpolated, AngleWrapInSinglePrecision) {
    const struct {
        float in, out;
    } cases[] = {
        {-1.5707964f, 4.712389f},
        {-kAngleTwoPi, kAngleTwoPi},
        {kAngleTwoPi, 0.0f},
        {7.0f, 7.0f - kAngleTwoPi},
        {0.0f, 0.0f},
        {-0.5f, kAngleTwoPi - 0.5f},
    };
    for (const auto& c : cases) {
        InterpolatedValue v(0.0f, 1.0f, 1, true, true);
        v.setValue(c.in);
        EXPECT_FLOAT_EQ(v.value, c.out) << c.in;
        EXPECT_EQ(v.start, v.value);
        EXPECT_EQ(v.target, v.value);
    }
    EXPECT_EQ(wrapAngle(-kAngleTwoPi), kAngleTwoPi);
}

// A heading that has run up many turns (a knot heading on a ring that never stops spinning) is
// unwound at once; a value a single turn away takes exactly that turn.
TEST_F(Interpolated, UnwindingTowardsAReferenceTakesTheWholeTurnsAtOnce) {
    const struct {
        float v, reference;
    } nearOnes[] = {{4.0f, 0.0f}, {-4.0f, 0.0f}, {9.0f, 3.0f}, {-3.0f, 3.5f}, {1.0f, 0.5f}};
    for (const auto& c : nearOnes) {
        float stepped = c.v;
        if (stepped - c.reference > kAnglePi) stepped -= kAngleTwoPi;
        if (stepped - c.reference < -kAnglePi) stepped += kAngleTwoPi;
        EXPECT_EQ(unwindAngleTowards(c.v, c.reference), stepped) << c.v << " towards " << c.reference;
    }
    const struct {
        float v, reference;
    } farOnes[] = {{1.0e5f, 0.0f}, {-2.5e4f, 1.0f}, {4.0e7f, -3.0f}, {20.0f, 1.5707964f}, {-1.0e5f, 6.0f}};
    for (const auto& c : farOnes) {
        const float u = unwindAngleTowards(c.v, c.reference);
        EXPECT_LE(std::fabs(u - c.reference), kAnglePi + 1e-3f) << c.v << " towards " << c.reference;
        // The same direction, as far as the value's own precision tells: whole turns only.
        if (std::fabs(c.v) <= 1.0e5f) {
            EXPECT_NEAR(std::remainder(static_cast<double>(u) - static_cast<double>(c.v), 6.283185307179586), 0.0,
                        0.02)
                << c.v;
        }
    }
    // Nothing to unwind towards or from: left as it is.
    EXPECT_TRUE(std::isnan(unwindAngleTowards(std::nanf(""), 0.0f)));
    EXPECT_EQ(unwindAngleTowards(INFINITY, 0.0f), INFINITY);
    EXPECT_EQ(unwindAngleTowards(1.0e30f, 0.0f), 1.0e30f);
}

TEST_F(Interpolated, VectorKeepsCountingButRestsOnItsTarget) {
    InterpolatedVector v(1, 0.5f);
    v.start = V3(0.0f, 10.0f, 4.0f);
    v.target = V3(8.0f, -10.0f, 0.0f);
    run(v, 1.0);
    EXPECT_EQ(v.value.x, 4.0f);
    EXPECT_EQ(v.value.y, 0.0f);
    EXPECT_EQ(v.value.z, 2.0f);
    run(v, 3.0);
    EXPECT_EQ(v.progress, 2.0f);
    EXPECT_EQ(v.value.x, 8.0f);
    EXPECT_EQ(v.value.y, -10.0f);

    v.bClamp = false;
    v.tick(0.0, 0.0);
    EXPECT_EQ(v.value.x, 16.0f);
}

TEST_F(Interpolated, AngleBlendShortWayOrContinuous) {
    InterpolatedAngle a;
    EXPECT_EQ(a.type, 1);
    EXPECT_TRUE(a.bClamp);
    a.set(0.1f, 6.0f, true);
    EXPECT_FLOAT_EQ(a.start, 6.3831855f);
    EXPECT_FLOAT_EQ(a.target, 6.0f);
    EXPECT_NEAR(a.get(0.5f), 6.19f, 0.005f);
    EXPECT_FLOAT_EQ(a.get(1.0f), 6.0f);
    EXPECT_NEAR(a.get(0.0f), 0.1f, 1e-6f);
    EXPECT_NEAR(a.get(-4.0f), 0.1f, 1e-6f); // clamped

    a.set(6.0f, 0.1f, true);
    EXPECT_FLOAT_EQ(a.start, 6.0f - kAngleTwoPi);
    EXPECT_FLOAT_EQ(a.target, 0.1f);

    InterpolatedAngle b;
    b.set(0.0f, 0.0f, false);
    b.set(7.0f, 7.5f, false);
    EXPECT_NEAR(b.start, 0.7168f, 1e-4f);
    EXPECT_NEAR(b.target, 1.2168f, 1e-4f);
    b.set(-10.0f, 1.0f, false);
    EXPECT_NEAR(b.start, -10.0f + 2.0f * kAngleTwoPi, 1e-5f);
    EXPECT_EQ(b.target, 1.0f);

    // get always answers within one turn, even unclamped far outside the blend.
    b.bClamp = false;
    for (float t : {-20.0f, -1.0f, 0.3f, 5.0f, 40.0f}) {
        const float r = b.get(t);
        EXPECT_GE(r, 0.0f);
        EXPECT_LE(r, kAngleTwoPi);
    }
}

TEST_F(Interpolated, ValueReplicationSendsTheTransitionNotTheValue) {
    InterpolatedValue sent(2.0f, 0.5f, 1, true, false);
    sent.setTarget(10.0f, 0.0f);
    run(sent, 1.0);
    InterpolatedValue received(0.0f, 0.0f, 1, true, false);
    roundTrip([&](Packet* p) { sent.netSerializeState(p); }, [&](Packet* p) { received.netSerializeState(p); });
    EXPECT_EQ(received.rate, 0.5f);
    EXPECT_EQ(received.start, 2.0f);
    EXPECT_EQ(received.target, 10.0f);
    EXPECT_EQ(received.progress, 0.5f);
    EXPECT_EQ(received.value, 0.0f); // recomputed on the next tick
    received.tick(0.0, 0.0);
    EXPECT_EQ(received.value, 6.0f);

    // With the curve: the reader's curve is replaced.
    sent.type = 6;
    InterpolatedValue typed(0.0f, 0.0f, 1, true, false);
    roundTrip([&](Packet* p) { sent.netSerializeWithType(p); }, [&](Packet* p) { typed.netSerializeWithType(p); });
    EXPECT_EQ(typed.type, 6);
    EXPECT_EQ(typed.target, 10.0f);
}

TEST_F(Interpolated, ReceivedUnknownCurveMarksThePacketInsteadOfEndingTheProgram) {
    InterpolatedValue sent(1.0f, 1.0f, 1, true, false);
    Packet packet(Packet::FLAG_COMMANDS);
    sent.netSerializeState(&packet);
    int32_t badCurve = 18;
    packet.doInt(badCurve);
    packet.rewindToRead();
    InterpolatedValue received(0.0f, 1.0f, 3, true, false);
    received.netSerializeWithType(&packet);
    EXPECT_TRUE(packet.hasError());
    EXPECT_EQ(received.type, 3);
    received.tick(0.0, 0.1); // still a known curve: no fatal error

    // A curve set by our own code stays a broken invariant.
    InterpolatedValue broken(0.0f, 1.0f, 40, true, false);
    EXPECT_FATAL(broken.tick(0.0, 0.1), u"Unknown InterpolatedValue type (40)");
}

TEST_F(Interpolated, VectorAndAngleReplication) {
    InterpolatedVector sent(1, 1.0f);
    sent.start = V3(1.0f, 2.0f, 3.0f);
    sent.target = V3(-4.0f, 8.0f, 5.0f);
    sent.progress = 0.25f;
    InterpolatedVector received(1, 1.0f);
    received.start.z = 9.0f;
    received.target.z = 9.0f;
    roundTrip([&](Packet* p) { sent.netSerializeState(p); }, [&](Packet* p) { received.netSerializeState(p); });
    // Planar on both sides, so the two copies agree.
    EXPECT_EQ(sent.start.z, 0.0f);
    EXPECT_EQ(sent.target.z, 0.0f);
    EXPECT_EQ(received.start.x, 1.0f);
    EXPECT_EQ(received.start.y, 2.0f);
    EXPECT_EQ(received.start.z, 0.0f);
    EXPECT_EQ(received.target.x, -4.0f);
    EXPECT_EQ(received.target.y, 8.0f);
    EXPECT_EQ(received.target.z, 0.0f);
    EXPECT_EQ(received.progress, 0.25f);
    sent.tick(0.0, 0.0);
    received.tick(0.0, 0.0);
    EXPECT_EQ(received.value.x, sent.value.x);
    EXPECT_EQ(received.value.y, sent.value.y);
    EXPECT_EQ(received.value.z, sent.value.z);

    InterpolatedAngle angle, angleCopy;
    angle.set(0.5f, 2.5f, true);
    roundTrip([&](Packet* p) { angle.netSerializeState(p); }, [&](Packet* p) { angleCopy.netSerializeState(p); });
    EXPECT_NEAR(angleCopy.start, 0.5f, 1e-3f);
    EXPECT_NEAR(angleCopy.target, 2.5f, 1e-3f);
}

TEST_F(Interpolated, PropertyWalkIsABrokenInvariant) {
    InterpolatedValue v;
    InterpolatedVector w;
    InterpolatedAngle a;
    QovBase* members[] = {&v, &w, &a};
    for (QovBase* m : members) {
        auto container = std::make_unique<PropertyContainer>(u"test", 0);
        EXPECT_FATAL(m->addPropertiesTo(container.get()), u"Unimplemented.");
        EXPECT_GE(container->countChildren(), 1); // the base descriptors came first
    }
    // They answer the base's class record: never created from a packet by class.
    EXPECT_EQ(v.getRuntimeClass(), &QovBase::classRecord);
}
