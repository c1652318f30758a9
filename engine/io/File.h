// A file on disk: the file manager's stream for loose files, and the writer of the log
// and other text files. A thin owner of a C-library file handle.
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/WString.h"
#include "io/FileStream.h"

class File : public FileStream {
public:
    static constexpr int MODE_READ = 1;
    static constexpr int MODE_WRITE = 2;
    // With MODE_WRITE: the file is data the program reads (an archive the build makes), not
    // the user's own, and is readable by everyone.
    static constexpr int MODE_SHARED = 4;
    // With MODE_WRITE: a file other processes may write at the same time (the log of two copies
    // of the program running at once): every write goes to its end, and writeWholeLine's lines
    // land whole.
    static constexpr int MODE_APPEND = 8;

    // Mode bit 1 opens an existing regular file for reading and measures its size; else
    // bit 2 creates or truncates a regular file for writing (mode 0600, or 0644 with bit 4;
    // an existing file is given that mode), never through a symbolic link;
    // with neither nothing is opened. Neither open blocks on a named pipe or a device.
    // Failure only leaves bOpen false, with errno saying why (EISDIR for a folder, EINVAL
    // for another kind of non-regular file, EFBIG for a file beyond 2 GiB, ELOOP for a link
    // in place of a file to write).
    File(const WString& path, int mode);
    ~File() override;

    int32_t read(void* buffer, int32_t count) override;
    void seek(int32_t offset) override;
    // Reads up to count bytes at offset without moving the position: readers that share one
    // open file each keep their own place. Returns the bytes read, or -1 when nothing is open
    // or the read failed.
    int32_t readAt(void* buffer, int32_t count, uint32_t offset) const;

    // Writes the text as UTF-8 followed by CR LF. Write errors are ignored.
    void writeLine(const WString& text);
    // The same with one call to the system (after what is buffered), so that on a file opened
    // with MODE_APPEND the line is never cut by another process's lines. False when it fails.
    bool writeWholeLine(const WString& text);
    // Appends count bytes to a file opened for writing; returns the bytes written (fewer on
    // a failed write), or -1 when nothing is open.
    int32_t write(const void* buffer, int32_t count);
    // Hands what is buffered to the system; false when that fails or nothing is open.
    bool flush();

    // Length in bytes when opened for reading; 0 otherwise.
    uint32_t size = 0;
    bool bOpen = false;
    // Open handle for callers that read or write with the C library after checking bOpen;
    // closed by the destructor.
    FILE* fp = nullptr;
};
