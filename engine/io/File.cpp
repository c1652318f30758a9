// Disk files through the C library's buffered streams. Handles are opened close-on-exec
// so that no child process inherits them.
#include "io/File.h"

#include <cerrno>
#include <limits>

#include "base/Text.h"
#include "plat/FileSystem.h"

File::File(const WString& path, int mode) {
    std::string name = wstringToFileName(path);
    if (mode & MODE_READ) {
        // Only a regular file is opened, and without blocking: a folder opens for reading on
        // this system yet holds no bytes to load, and a named pipe or a device in place of a
        // file would stall the open for ever.
        int64_t bytes = 0;
        fp = plat::openRegularFileForReading(name, bytes);
        if (!fp) return;
        // The loaders read a whole file with one signed 32-bit count, so larger files are
        // refused rather than given a wrapped size.
        if (bytes > std::numeric_limits<int32_t>::max()) {
            std::fclose(fp);
            fp = nullptr;
            errno = EFBIG;
            return;
        }
        size = static_cast<uint32_t>(bytes);
    } else if (mode & MODE_WRITE) {
        // The log and the other files written here sit where a link could have been planted:
        // a link is not followed, and only a regular file is written. They are the user's
        // (the log, the recording of a game, screenshots), readable by the user alone like
        // every other file of the user-data folder; the data the program reads (the archives)
        // is read by every account that runs it, as installed data is.
        const unsigned permissions = (mode & MODE_SHARED) ? 0644 : 0600;
        fp = (mode & MODE_APPEND) ? plat::openRegularFileForAppending(name, permissions)
                                  : plat::openRegularFileForWriting(name, permissions);
        if (!fp) return;
    } else {
        return;
    }
    bOpen = true;
}

File::~File() {
    if (bOpen) std::fclose(fp);
}

int32_t File::read(void* buffer, int32_t count) {
    if (!bOpen) return -1;
    if (count <= 0) return 0;
    return static_cast<int32_t>(std::fread(buffer, 1, static_cast<size_t>(count), fp));
}

void File::seek(int32_t offset) {
    if (bOpen) std::fseek(fp, offset, SEEK_SET);
}

int32_t File::readAt(void* buffer, int32_t count, uint32_t offset) const {
    if (!bOpen) return -1;
    if (count <= 0) return 0;
    return static_cast<int32_t>(plat::readFileAt(fp, buffer, static_cast<size_t>(count), offset));
}

void File::writeLine(const WString& text) {
    if (!bOpen) return;
    std::string bytes = wstringToUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), fp);
    std::fwrite("\r\n", 1, 2, fp);
}

bool File::writeWholeLine(const WString& text) {
    if (!bOpen) return false;
    const std::string bytes = wstringToUtf8(text) + "\r\n";
    return plat::writeRecord(fp, bytes.data(), bytes.size());
}

int32_t File::write(const void* buffer, int32_t count) {
    if (!bOpen) return -1;
    if (count <= 0) return 0;
    return static_cast<int32_t>(std::fwrite(buffer, 1, static_cast<size_t>(count), fp));
}

bool File::flush() { return bOpen && std::fflush(fp) == 0; }
