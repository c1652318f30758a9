// The user-data folder is per user and private to that user: every level is created
// with mode 0700 and never opened to other accounts, so no other local user can rewrite
// the configuration, profiles or saved games, or plant links where logs are written.
#include "util/SystemPaths.h"

#include "base/Text.h"
#include "plat/FileSystem.h"
#include "util/Version.h"

WString getCommonAppDataFolder() {
    std::string home = plat::userDataHome();
    if (home.empty()) return u".";
    return fileNameToWString(home);
}

void createSharedFolder(const WString& path) { plat::createFolder(wstringToFileName(path), 0700); }

WString getAppDataFolder() {
    WString path = getCommonAppDataFolder();
    for (const WString& level : {WString(u"Fenwright studios"), WString(PRODUCT_TAG), WString(VERSION_TAG)}) {
        path += u"/";
        path += level;
        createSharedFolder(path);
    }
    return path + u"/";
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

WString getProgramFolder() { return getExecutableDirectory() + u"/"; }

WString getCurrentDirectory() {
    std::string directory = plat::currentDirectory();
    if (directory.empty()) return u"Unknown";
    return fileNameToWString(directory);
}
