// Loading, quarantining and saving the player's compressed data files.
#include "persistence/UserDataFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/Log.h"
#include "base/Text.h"
#include "files/FileManager.h"

UserDataFile::UserDataFile(const WString& folder, const WString& name) : folder_(folder), name_(name) {}

bool UserDataFile::exists() const {
    // Anything at the path counts, readable or not: a file that cannot be read is damaged
    // data to keep, not a free name to write over.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(wstringToFileName(path()), error));
}

bool UserDataFile::isRegularFile(const WString& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::status(wstringToFileName(path), error));
}

WString UserDataFile::folderWithoutSeparator() const {
    if (!folder_.empty() && folder_.back() == u'/') return folder_.substr(0, folder_.size() - 1);
    return folder_;
}

UserDataFile::LoadResult UserDataFile::load(void* record, uint32_t size, const WString& versionTag,
                                            bool quarantine) const {
    if (!exists()) return LoadResult::Missing;
    if (isRegularFile(path()) &&
        FileManager::installedOrFatal().loadCompressedFile(record, size, folderWithoutSeparator(), name_, versionTag))
        return LoadResult::Loaded;
    if (quarantine) {
        const WString aside = path() + u".corrupt";
        if (std::rename(wstringToFileName(path()).c_str(), wstringToFileName(aside).c_str()) == 0)
            log(QOV_FUNCTION_NAME, formatString(u"'%s' could not be read; kept as '%s'.", path(), aside));
        else
            log(QOV_FUNCTION_NAME, formatString(u"'%s' could not be read nor moved aside.", path()));
    }
    return LoadResult::Corrupt;
}

bool UserDataFile::save(const void* record, uint32_t size, const WString& versionTag) const {
    return FileManager::installedOrFatal().saveCompressedFile(record, size, folderWithoutSeparator(), name_,
                                                              versionTag);
}

void UserDataFile::log(const std::string& function, const WString& text) {
    if (FileManager* files = FileManager::installed())
        logLine(files->engineState(), function, text);
    else
        logMessage(function, text);
}
