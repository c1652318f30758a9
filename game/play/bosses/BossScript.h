// What the bosses' scripts share: the visible area they lay their flights out in, the test of
// a Navigator with nothing queued, the script's state in their replication, and the entry of
// a state from a table of entry functions (one per state; a null row enters nothing).
#pragma once

#include <cstdint>

class Navigator;
class Packet;
class QovBase;

namespace boss_script {

// The running game's visible area (left, top, right, bottom), zeros without a game.
void visibleArea(float (&area)[4]);
float visibleHeight();
// Whether a Navigator has no command queued (a finished base command does not count); true
// without one.
bool queueEmpty(const Navigator* navigator);
// The state, the next state (integers) and the time in state (a half), after an object's own
// fields.
void serializeScriptState(Packet* packet, QovBase& object);

// Runs the entry of the object's state from its table.
template <class T, int32_t N> void enterState(T* object, void (T::*const (&table)[N])(), int32_t state) {
    if (state < 0 || state >= N) return;
    if (const auto entry = table[state]) (object->*entry)();
}

} // namespace boss_script
