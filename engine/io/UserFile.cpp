// The user's own files: read whole, without blocking, within a size cap; kept aside when
// damaged.
#include "io/UserFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/Format.h"
#include "base/Text.h"
#include "plat/FileSystem.h"

namespace {

WString errorText(int error) { return utf8ToWString(std::strerror(error)); }

} // namespace

UserFileRead readUserFile(const WString& path, uint32_t maxBytes, std::string& bytes, WString& reason) {
    bytes.clear();
    const int fd = plat::openRegularFileForReading(wstringToFileName(path));
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return UserFileRead::Missing;
        reason = error == EINVAL ? WString(u"not a regular file") : errorText(error);
        return UserFileRead::Refused;
    }
    struct stat info {};
    UserFileRead result = UserFileRead::Read;
    if (::fstat(fd, &info) != 0) {
        reason = errorText(errno);
        result = UserFileRead::Refused;
    } else if (info.st_size > static_cast<off_t>(maxBytes)) {
        reason = formatString(u"larger than %u bytes", maxBytes);
        result = UserFileRead::Refused;
    } else {
        // Read to the end, but never past the cap: the file may grow while it is read.
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = errorText(errno);
                result = UserFileRead::Refused;
                break;
            }
            if (n == 0) break;
            if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
                reason = formatString(u"larger than %u bytes", maxBytes);
                result = UserFileRead::Refused;
                break;
            }
            bytes.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    if (result != UserFileRead::Read) bytes.clear();
    return result;
}

WString corruptFileName(const WString& path) { return path + u".corrupt"; }

bool moveAsideAsCorrupt(const WString& path) {
    return plat::renamePath(wstringToFileName(path), wstringToFileName(corruptFileName(path)));
}
