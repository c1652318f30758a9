// What the formation and hazard classes share for the looks and sounds they make on the
// display sides: the detail setting, the controller's effect layer and sound lookups.
#pragma once

#include <cstdint>

#include "base/WString.h"

class BasicLink;
class Sound;

namespace display_effects {

// Whether effects can be made here: the engine's emitters find their sprites by name, which
// needs loaded resources (runs without them, such as unit tests, make no effects).
bool canShow();
// The configured detail (0 low, 1 high); 1 where no configuration is installed.
int32_t detailLevel();
// Links a local (unregistered) effect into the running game's effect layer; without a game
// the effect is deleted at once.
void addEffect(BasicLink* effect);
// The named sound where resources are loaded, else null (the sound helpers skip null).
Sound* findSound(const WString& name);

} // namespace display_effects
