// Small file helpers: whether a file can be loaded, and copying one file over another.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/WString.h"

// True when the path names a regular file that can be opened for reading (a folder is not).
bool fileExists(const WString& path);
// Writes the bytes to the path atomically (a temporary file in the same folder, synced, then
// renamed over the old one); false, with the old file untouched, when any step fails.
bool writeFileAtomically(const WString& path, const void* data, size_t size);
// Removes the temporary files that writes of the folder left when the process was killed
// between writing and renaming (the platform's removeStaleTemporaryFiles), those last written
// at least olderThanSeconds ago; how many went.
int removeStaleTemporaries(const WString& folder, int64_t olderThanSeconds = 0);
// The age from which a temporary file in a folder that another copy of the program may be
// saving into at the same time (the edited levels) counts as left by a killed save: a save
// writes and renames its own within moments.
inline constexpr int64_t kForeignSaveSeconds = 60;

// Copies source over destination, replacing it when it exists. A failure is not reported.
void copyFile(const WString& source, const WString& destination);
