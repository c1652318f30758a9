// The state machine's delayed changes.
#include <gtest/gtest.h>

#include "object/StateBase.h"

namespace {

struct Machine : StateBase {
    void onStateChange() override { changes.push_back(state); }
    std::vector<int> changes;
};

} // namespace

TEST(StateBase, ImmediateChangeHappensOnceForTheSameTarget) {
    for (double delay : {0.0, -1.0}) {
        Machine m;
        m.timeInState = 3.0;
        m.gotoState(5, delay);
        EXPECT_EQ(m.state, 5);
        EXPECT_EQ(m.timeInState, 0.0);
        EXPECT_EQ(m.stateLeft, delay);
        m.gotoState(5, 0.0);
        EXPECT_EQ(m.changes, std::vector<int>{5});
    }
}

TEST(StateBase, DelayedChangeFiresInTheTickThatReachesTheDelay) {
    Machine m;
    m.gotoState(3, 1.0);
    struct Step {
        int state;
        double timeInState;
    } expected[] = {{0, 0.4}, {0, 0.8}, {3, 0.0}, {3, 0.4}};
    for (const Step& s : expected) {
        m.tickState(0.0, 0.4);
        EXPECT_EQ(m.state, s.state);
        EXPECT_NEAR(m.timeInState, s.timeInState, 1e-12);
    }
    EXPECT_EQ(m.changes, std::vector<int>{3});
}

TEST(StateBase, NewTargetReplacesThePendingChange) {
    Machine m;
    m.gotoState(3, 1.0);
    m.tickState(0.0, 0.25);
    m.gotoState(4, 0.5);
    m.tickState(0.0, 0.25);
    EXPECT_EQ(m.state, 0);
    m.tickState(0.0, 0.25);
    EXPECT_EQ(m.state, 4);
    m.tickState(0.0, 10.0);
    EXPECT_EQ(m.changes, std::vector<int>{4});
}

TEST(StateBase, StateReachedCannotBeReenteredUntilAnotherTarget) {
    Machine m;
    m.gotoState(2, 0.0);
    m.state = 7; // the owner may set the state directly
    m.gotoState(2, 0.0);
    EXPECT_EQ(m.state, 7);
    m.gotoState(1, 0.0);
    m.gotoState(2, 0.0);
    EXPECT_EQ(m.state, 2);
    EXPECT_EQ(m.changes, (std::vector<int>{2, 1, 2}));
}

TEST(StateBase, IdleMachineOnlyCountsTime) {
    Machine m;
    m.stateGoto = 9;
    m.stateLeft = -0.5;
    m.tickState(0.0, 0.5);
    EXPECT_EQ(m.state, 0);
    EXPECT_EQ(m.timeInState, 0.5);
    EXPECT_TRUE(m.changes.empty());
}
