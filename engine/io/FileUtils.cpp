// File helpers on top of File and the platform's copy.
#include "io/FileUtils.h"

#include "base/Text.h"
#include "io/File.h"
#include "plat/FileSystem.h"

bool fileExists(const WString& path) {
    File file(path, File::MODE_READ);
    return file.bOpen;
}

void copyFile(const WString& source, const WString& destination) {
    plat::copyFile(wstringToFileName(source), wstringToFileName(destination));
}

bool writeFileAtomically(const WString& path, const void* data, size_t size) {
    return plat::writeFileAtomically(wstringToFileName(path), data, size);
}

int removeStaleTemporaries(const WString& folder, int64_t olderThanSeconds) {
    return plat::removeStaleTemporaryFiles(wstringToFileName(folder), olderThanSeconds);
}
