// The user-data folder is per user and private to that user: every level is created
// with mode 0700 (and narrowed to it when found wider), so no other local user can rewrite
// the configuration, profiles or saved games, or plant links where logs are written.
#include "util/SystemPaths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/Text.h"
#include "plat/FileSystem.h"
#include "util/Version.h"

void createSharedFolder(const WString& path) { plat::createPrivateFolder(wstringToFileName(path)); }

namespace {

// Without its data folder the program could keep nothing it must keep (configuration, log,
// crash reports), and writing them into whatever the current directory is would scatter
// them where the user never looks: the program says so and stops.
[[noreturn]] void stopWithoutDataFolder(const std::string& path, int error) {
    const std::string reason = path.empty() ? std::string("neither XDG_DATA_HOME nor HOME names an absolute folder")
                                            : "'" + path + "': " + std::strerror(error);
    std::fprintf(stderr, "%s: the user-data folder cannot be created (%s); stopping.\n",
                 wstringToUtf8(PRODUCT_TAG).c_str(), reason.c_str());
    std::exit(1);
}

// The data home that userDataHome could not create, for the message; empty when no variable
// names one.
std::string intendedDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share";
    return {};
}

} // namespace

WString getAppDataFolder() {
    errno = 0;
    std::string path = plat::userDataHome();
    if (path.empty()) stopWithoutDataFolder(intendedDataHome(), errno);
    for (const WString& level : {WString(u"Fenwright studios"), WString(PRODUCT_TAG), WString(VERSION_TAG)}) {
        path += '/';
        path += wstringToFileName(level);
        if (!plat::createPrivateFolder(path)) stopWithoutDataFolder(path, errno);
    }
    return fileNameToWString(path) + u"/";
}

WString getExecutableDirectory() {
    WString path = fileNameToWString(plat::executablePath());
    // Without /proc the path is unknown; "." keeps the files beside the program relative
    // to the current directory instead of pointing them at the file-system root.
    if (path.empty()) return u".";
    size_t separator = path.find_last_of(u"/\\");
    if (separator == WString::npos) return path;
    return path.substr(0, separator);
}

WString getExecutablePath() {
    const WString path = fileNameToWString(plat::executablePath());
    return path.empty() ? WString(PRODUCT_TAG) : path;
}

WString getProgramFolder() { return getExecutableDirectory() + u"/"; }

WString getCurrentDirectory() {
    std::string directory = plat::currentDirectory();
    if (directory.empty()) return u"Unknown";
    return fileNameToWString(directory);
}
