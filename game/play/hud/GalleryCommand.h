// The console's debug commands of the game's scenery: "scenery N" (N 1 to 5) makes the screen
// showing that background kind, "fxgallery" the screen of the local effects.
#pragma once

#include "base/WString.h"

class Context;

// The screen the command asks for, to be pushed by the caller; null when the command is not one
// of these (or names no kind).
Context* makeGalleryScreen(const WString& command);
