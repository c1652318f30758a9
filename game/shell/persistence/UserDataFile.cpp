// Loading, quarantining and saving the player's compressed data files.
#include "persistence/UserDataFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "base/Log.h"
#include "base/Text.h"
#include "files/CompressedDataFile.h"
#include "files/FileManager.h"
#include "io/BackgroundWriter.h"
#include "io/UserFile.h"

namespace {

// Damaged files that could not be moved aside, by path: saving over one would destroy what a
// repair could still read. Main thread only, as every load and save of the player's data.
std::set<WString>& keptInPlace() {
    static std::set<WString> paths;
    return paths;
}

} // namespace

UserDataFile::UserDataFile(const WString& folder, const WString& name, int32_t toldAs)
    : folder_(folder), name_(name), toldAs_(toldAs) {}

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
    BackgroundWriter::shared().finish();
    keptInPlace().erase(path());
    if (!exists()) return LoadResult::Missing;
    if (isRegularFile(path()) &&
        FileManager::installedOrFatal().loadCompressedFile(record, size, folderWithoutSeparator(), name_, versionTag))
        return LoadResult::Loaded;
    if (quarantine && !moveAside(path(), QOV_FUNCTION_NAME, toldAs_)) return LoadResult::CorruptNotMoved;
    return LoadResult::Corrupt;
}

bool UserDataFile::moveAside(const WString& path, const std::string& function, int32_t toldAs) {
    BackgroundWriter::shared().finish();
    if (const WString aside = moveAsideAsCorrupt(path, toldAs); !aside.empty()) {
        keptInPlace().erase(path);
        log(function, formatString(u"'%s' could not be read; kept as '%s'.", path, aside));
        return true;
    }
    const WString text = formatString(u"'%s' could not be read nor moved aside; it is kept as it is and not saved "
                                      u"over (move it away to start afresh).",
                                      path);
    log(function, u"WARNING: " + text);
    std::fprintf(stderr, "RaxVesperil: %s\n", wstringToUtf8(text).c_str());
    keptInPlace().insert(path);
    return false;
}

bool UserDataFile::isKeptInPlace(const WString& path) { return keptInPlace().count(path) != 0; }

bool UserDataFile::refusesToSaveOver(const WString& path, const std::string& function) {
    if (!isKeptInPlace(path)) return false;
    log(function, formatString(u"'%s' is damaged and could not be moved aside: not saved over.", path));
    return true;
}

bool UserDataFile::save(const void* record, uint32_t size, const WString& versionTag) const {
    BackgroundWriter::shared().finish();
    if (refusesToSaveOver(path(), QOV_FUNCTION_NAME)) return false;
    return FileManager::installedOrFatal().saveCompressedFile(record, size, folderWithoutSeparator(), name_,
                                                              versionTag);
}

bool UserDataFile::saveInBackground(const void* record, uint32_t size, const WString& versionTag,
                                    std::vector<ClearOnFailure> undo) const {
    const std::string function = QOV_FUNCTION_NAME;
    if (refusesToSaveOver(path(), function)) return false;
    if (size == 0) return true;
    const WString target = path();
    BackgroundWriter& writer = BackgroundWriter::shared();
    writer.queue(
        writer.copyOf(record, size),
        [undo = std::move(undo), name = name_, versionTag, target](BackgroundWriter::Bytes& copy) {
            for (const ClearOnFailure& byte : undo)
                if (byte.offset < copy.size() && byte.failed->load()) copy[byte.offset] = 0;
            const std::vector<uint8_t> file = encodeCompressedFile(copy.data(), uint32_t(copy.size()), name, versionTag);
            BackgroundWriter::shared().handBack(copy);
            const bool written =
                !file.empty() && writeFileAtomically(target, file.data(), file.size());
            return BackgroundWriter::Outcome{written, written ? 0 : errno};
        },
        [function, target](const BackgroundWriter::Outcome& outcome) {
            if (!outcome.written) log(function, formatString(u"could not write '%s' (errno %d)", target, outcome.error));
        },
        // A newer save of the file replaces one still waiting: nothing else reads the file
        // or looks at its outcome, and each record carries its own flags to clear.
        wstringToUtf8(target));
    return true;
}

void UserDataFile::log(const std::string& function, const WString& text) {
    if (FileManager* files = FileManager::installed())
        logLine(files->engineState(), function, text);
    else
        logMessage(function, text);
}
