// Value probes for the lockstep audit: the game's code reports a value that every peer must
// compute alike (a spawn position, the visible area, the state an object enters), and the
// running role records it, rounded to LockstepAudit::kQuantum, into the same sequence as its
// creations. A drift of positions then shows where it starts, not waves later as objects that
// differ.
//
// A probe counts only inside code that runs on every peer (a call's body that runs on the
// server and on the clients): there every peer runs it in the server's order. Elsewhere (a
// tick, code of one side) the peers run it at moments of their own, and it is ignored, as it
// is while no role runs or the role's audit is off. `what` must be a literal: it is kept by
// address. `object` may be null.
#pragma once

#include <cstdint>

class QovBase;

namespace lockstep {

void probe(const char16_t* what, const QovBase* object, double value);
void probe(const char16_t* what, const QovBase* object, double x, double y);
void probe(const char16_t* what, const QovBase* object, double x, double y, double z);
// The object's state and the state it is going to, as "state".
void probeState(const QovBase* object);

} // namespace lockstep
