// What the player reads of a damaged file the program set aside: the file's kind in his words
// and the full path it is kept under, in the current language.
#pragma once

#include "base/WString.h"
#include "io/SetAsideFiles.h"
#include "services/GameServices.h"

// The notice of one file: its kind's own text where it has one, else the file named by its
// name; a file that could not be moved says that it stays where it is. '|' breaks its lines.
// The texts come through textOf (the game core's own where no engine runs).
WString setAsideNotice(const SetAsideFile& file, WString (*textOf)(int32_t id) = &GameServices::text);
