// Small file helpers: whether a file can be loaded, and copying one file over another.
#pragma once

#include "base/WString.h"

// True when the path names a regular file that can be opened for reading (a folder is not).
bool fileExists(const WString& path);

// Copies source over destination, replacing it when it exists. A failure is not reported.
void copyFile(const WString& source, const WString& destination);
