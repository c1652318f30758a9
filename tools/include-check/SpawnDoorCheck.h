// The one door into the game: in the game's sources, an object is registered with the role
// and the post-replicate pair that follows its construct call is written only in
// game/play/controller/Spawn.h, whose shapes run the entry sequence (register, construct call,
// the pair, into a layer or owner) or a named part of it. Everywhere else a call of
// registerObject, of the pair, of its local form or of Spawn.h's own step is reported, made
// through another object, plain (an object's own) or qualified by a base class; only a base
// class's local step run by the override of that same step is not a call of the pair.
#pragma once

#include <vector>

#include "IncludeCheck.h"

namespace include_check {

// Every place in the game's files (game/) that registers an object or writes the pair outside
// Spawn.h, in file order.
std::vector<Violation> checkSpawnDoor(const std::vector<SourceFile>& files);

} // namespace include_check
