// Reading a file of the user's own (configuration, profile, saved game): outside input that
// may be missing, damaged, huge, or not a file at all. Nothing here blocks or ends the
// program; a file that cannot be used is moved aside so that the defaults written in its
// place never destroy what the user may still want back.
#pragma once

#include <cstdint>
#include <string>

#include "base/WString.h"

enum class UserFileRead {
    Missing, // nothing there: the defaults apply
    Read,    // the bytes were read
    Refused, // something is there that cannot be read: not a regular file, unreadable, too large
};

// Reads the whole file when it is a regular file of at most maxBytes. The open never blocks
// (a named pipe in its place is refused at once). On Refused, reason says why in words.
UserFileRead readUserFile(const WString& path, uint32_t maxBytes, std::string& bytes, WString& reason);

// The name a damaged file is kept under: path + ".corrupt".
WString corruptFileName(const WString& path);

// Renames the file (or whatever is there) to corruptFileName(path), replacing an older copy.
// False when it cannot be moved; the caller must then not write over it.
bool moveAsideAsCorrupt(const WString& path);
