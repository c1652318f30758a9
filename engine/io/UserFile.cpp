// The user's own files: read whole, without blocking, within a size cap; kept aside when
// damaged.
#include "io/UserFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/Format.h"
#include "base/Text.h"
#include "io/SetAsideFiles.h"
#include "plat/FileSystem.h"

namespace {

WString errorText(int error) { return utf8ToWString(std::strerror(error)); }

} // namespace

UserFileRead readUserFile(const WString& path, uint32_t maxBytes, std::string& bytes, WString& reason) {
    bytes.clear();
    int64_t size = 0;
    std::FILE* file = plat::openRegularFileForReading(wstringToFileName(path), size);
    if (!file) {
        const int error = errno;
        if (error == ENOENT) return UserFileRead::Missing;
        reason = error == EINVAL ? WString(u"not a regular file") : errorText(error);
        return UserFileRead::Refused;
    }
    UserFileRead result = UserFileRead::Read;
    if (size > static_cast<int64_t>(maxBytes)) {
        reason = formatString(u"larger than %u bytes", maxBytes);
        result = UserFileRead::Refused;
    } else {
        // Read to the end, but never past the cap: the file may grow while it is read.
        char buffer[65536];
        for (;;) {
            const size_t n = std::fread(buffer, 1, sizeof buffer, file);
            if (n == 0) {
                if (std::ferror(file)) {
                    reason = errorText(errno);
                    result = UserFileRead::Refused;
                }
                break;
            }
            if (bytes.size() + n > maxBytes) {
                reason = formatString(u"larger than %u bytes", maxBytes);
                result = UserFileRead::Refused;
                break;
            }
            bytes.append(buffer, n);
        }
    }
    std::fclose(file);
    if (result != UserFileRead::Read) bytes.clear();
    return result;
}

WString corruptFileName(const WString& path, int32_t n) {
    return n <= 1 ? path + u".corrupt" : formatString(u"%s.%d.corrupt", path, n);
}

WString moveAsideAsCorrupt(const WString& path, int32_t toldAs) {
    const std::string from = wstringToFileName(path);
    WString kept;
    int error = EEXIST;
    for (int32_t n = 1; n <= kMaxKeptNames && kept.empty() && error == EEXIST; ++n) {
        const WString aside = corruptFileName(path, n);
        if (plat::renamePathNoReplace(from, wstringToFileName(aside)))
            kept = aside;
        else
            error = errno;
    }
    SetAsideFiles::record(SetAsideFile{path, kept, toldAs});
    if (kept.empty()) errno = error;
    return kept;
}

WString writeUnderFreeName(const std::function<WString(int32_t)>& nameOf, const void* data, size_t size) {
    for (int32_t n = 1; n <= kMaxKeptNames; ++n) {
        const WString name = nameOf(n);
        if (plat::writeNewFileAtomically(wstringToFileName(name), data, size)) return name;
        if (errno != EEXIST) return WString();
    }
    return WString();
}
