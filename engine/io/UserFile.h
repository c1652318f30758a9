// Reading a file of the user's own (configuration, profile, saved game): outside input that
// may be missing, damaged, huge, or not a file at all. Nothing here blocks or ends the
// program; a file that cannot be used is moved aside so that the defaults written in its
// place never destroy what the user may still want back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

// How many names a kind of kept file tries before it gives up: the search is bounded, and a
// user with this many copies of one file kept aside is told rather than made to wait.
inline constexpr int32_t kMaxKeptNames = 1000;

// The n-th name (n from 1) a damaged file is kept under: "NAME.corrupt", then "NAME.2.corrupt",
// "NAME.3.corrupt" and so on.
WString corruptFileName(const WString& path, int32_t n = 1);

// Moves the file (or whatever is there) aside under the first of corruptFileName's names that is
// free, so that nothing kept aside before is ever replaced. Returns the name it is kept under,
// or empty when it cannot be moved (errno set); the caller must then not write over it. Either
// way the file is recorded in SetAsideFiles for the user to be told, in the words of the text
// toldAs (a text id taking the kept name for its %s; 0: the file's own name says what it is).
WString moveAsideAsCorrupt(const WString& path, int32_t toldAs = 0);

// Writes the bytes as a new file under the first name nameOf(n), n = 1, 2, ..., that is free
// (written whole through a temporary file, never replacing one that is there). Returns the
// name written, or empty when no name could be written.
WString writeUnderFreeName(const std::function<WString(int32_t)>& nameOf, const void* data, size_t size);
