// File-system services the engine needs beyond the C library's streams: folders, the
// per-user data home, the program's own path and whole-file atomic replacement.
// Paths are UTF-8 byte strings with surrogate pairs joined (the engine converts).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace plat {

enum class CreateFolderResult { Created, AlreadyExists, Failed };

// Creates one folder level with the given permission bits (no umask widening).
CreateFolderResult createFolder(const std::string& path, unsigned mode);

// Creates one folder level with mode 0700, or narrows an existing folder that this user owns
// to 0700 when it is open to others (it holds only our files). False, errno set, when the
// folder cannot be made or the name is taken by something that is not a folder (ENOTDIR).
bool createPrivateFolder(const std::string& path);

// True when the path names a regular file (or a link to one) that can be opened for reading.
bool isReadableFile(const std::string& path);

// Opens an existing file for reading, close-on-exec. The open itself never blocks (a named
// pipe or a device in place of a file would otherwise stall it for ever) and only a regular
// file (or a link to one) is kept. Returns a binary stream and the file's size in bytes, or
// null with errno: the open's own error, EISDIR for a folder, EINVAL for any other kind of
// file.
std::FILE* openRegularFileForReading(const std::string& path, int64_t& size);

// Creates or empties a file for writing with exactly the permission bits (an existing file
// with others is given them; the umask does not narrow them), close-on-exec, without
// following a symbolic link in the last component (ELOOP) and without blocking; a folder
// (EISDIR) or any other non-regular file (EINVAL) is refused before anything is truncated.
// Returns a binary stream or null with errno.
std::FILE* openRegularFileForWriting(const std::string& path, unsigned mode);
// The same for a file that other processes may write at the same time (the log, when two copies
// of the program run at once): every write goes to the file's end as it is at that moment.
std::FILE* openRegularFileForAppending(const std::string& path, unsigned mode);
// Writes the bytes with one call to the system, after what the stream holds buffered: on a file
// opened for appending they land together at its end, never cut by what other processes append
// meanwhile. False when a write fails or is short.
bool writeRecord(std::FILE* file, const void* data, size_t size);

// Renames a file or folder within its file system; false with errno on failure.
bool renamePath(const std::string& from, const std::string& to);

// The same, but never over anything: when the new name is taken (by any kind of file) nothing
// changes and the result is false with errno EEXIST. On a file system that cannot rename so,
// a regular file is linked under the new name and then unlinked from the old one.
bool renamePathNoReplace(const std::string& from, const std::string& to);

// Removes from the folder the temporary files of saves that never reached their rename
// (the process was killed between the two): regular files named "NAME.XXXXXX.tmp" as
// writeFileAtomically makes them, last written at least olderThanSeconds ago (a folder that
// another running program may be saving into keeps that save's own). Links and other kinds of
// files are left alone. Returns how many were removed.
int removeStaleTemporaryFiles(const std::string& folder, int64_t olderThanSeconds = 0);

// The per-user data home: $XDG_DATA_HOME when it is set to an absolute path, else
// $HOME/.local/share; missing levels of either are created 0700. Empty when neither
// variable gives a usable folder or it cannot be created. No trailing slash.
std::string userDataHome();

// The program file's full path as the kernel reports it (/proc/self/exe), or empty.
std::string executablePath();

// The current working directory, or empty when it cannot be read.
std::string currentDirectory();

// Reads up to count bytes at offset of an open file without moving its position or using
// its buffer, so that many readers can share one open file. Interrupted and short reads are
// retried; returns the bytes read (fewer only at the file's end), or -1 on an error.
int64_t readFileAt(std::FILE* file, void* buffer, size_t count, uint64_t offset);

// Copies a file over an existing destination; false on any failure.
bool copyFile(const std::string& from, const std::string& to);

// Writes data to path atomically: a temporary file "path.XXXXXX.tmp" in the same folder,
// flushed and fsync'd, then renamed over the target (the folder is synced too). On failure
// the old file is untouched, the temporary file is removed and false is returned.
bool writeFileAtomically(const std::string& path, const void* data, size_t size);

// writeFileAtomically for a file that must be new: the last rename never replaces a file that
// is there (or appeared meanwhile); false with errno EEXIST then, the temporary file removed.
bool writeNewFileAtomically(const std::string& path, const void* data, size_t size);

} // namespace plat
