// The state machine's share of a replicated object's state, for the objects that send it as it
// is: the state, the pending state and the time in the state (as a half).
#pragma once

#include "object/StateBase.h"
#include "wire/Packet.h"

inline void transferStateMachine(Packet* packet, StateBase& machine) {
    packet->doInt(machine.state);
    packet->doInt(machine.stateGoto);
    float inState = static_cast<float>(machine.timeInState);
    packet->doHalf(inState);
    if (!packet->isWriting()) machine.timeInState = inState;
}
