// Where the game keeps the player's files: the product tag that names them and the
// per-user data folder they live in. The game object hands these to everyone.
#pragma once

#include "base/WString.h"

// "RaxVesperil": the base name of the configuration, profile, log and crash files.
WString getProductTag();

// The per-user data folder of this version, ending with "/" so that file names can be
// appended directly (created owner-only on every call).
WString getUserDataFolder();

// The folder of an older version beside the current one: the user-data folder followed by
// "../", that version's tag and "/".
WString getOlderVersionFolder(const WString& versionTag);
