// The small state machine every engine object carries as its second base: a state, the time
// spent in it and one pending change that fires after a delay.
#pragma once

#include <cstdint>

class PropertyContainer;

class StateBase {
public:
    StateBase() = default;
    virtual ~StateBase() = default;

    // Advances by dt seconds; `time` is not used. A pending change fires in the first tick in
    // which the accumulated dt reaches its delay, and timeInState restarts from 0 then.
    virtual void tickState(double time, double dt);
    // Called once after every change of `state`.
    virtual void onStateChange();
    // Appends "state", "timeInState", "stateLeft" and "stateGoto". Classes that declare
    // properties override it and call their base first.
    virtual void addPropertiesTo(PropertyContainer* container);

    // Schedules a change to newState after delay seconds (at once when delay <= 0). Nothing
    // happens when newState is already the pending (or last) target.
    void gotoState(int32_t newState, double delay);

    // A new container "StateBase" holding this part's four descriptors (always this class's
    // version of addPropertiesTo, not an override); the caller owns it.
    PropertyContainer* addStateContainer();

    int32_t state = 0;
    double timeInState = 0.0;
    double stateLeft = 0.0; // only a value above 0 counts down
    int32_t stateGoto = 0;
};
