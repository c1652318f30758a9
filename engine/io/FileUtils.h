// Small file helpers: whether a file can be loaded, and copying one file over another.
#pragma once

#include <cstddef>

#include "base/WString.h"

// True when the path names a regular file that can be opened for reading (a folder is not).
bool fileExists(const WString& path);
// Writes the bytes to the path atomically (a temporary file in the same folder, synced, then
// renamed over the old one); false, with the old file untouched, when any step fails.
bool writeFileAtomically(const WString& path, const void* data, size_t size);
// Removes the temporary files that writes of the folder left when the process was killed
// between writing and renaming (the platform's removeStaleTemporaryFiles); how many went.
int removeStaleTemporaries(const WString& folder);

// Copies source over destination, replacing it when it exists. A failure is not reported.
void copyFile(const WString& source, const WString& destination);
