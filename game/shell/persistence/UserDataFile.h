// One fixed-size record of the player's data kept as a compressed data file in a folder
// (the configuration record, the profiles). Loading tells a missing file from a damaged
// one, and a damaged one is moved aside as NAME.corrupt (NAME.2.corrupt when that is taken, and
// so on) before anything can save over it, so data that a later build or a repair could still
// read is never destroyed, nor a copy kept before. A damaged file that cannot be moved aside
// (a read-only folder, every kept name taken) is
// never saved over while the program runs: its saves fail, and the player is told once on
// stderr and in the log. Saving is atomic: the old file stays whole until the new one is
// complete.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/WString.h"

class UserDataFile {
public:
    enum class LoadResult { Loaded, Missing, Corrupt, CorruptNotMoved };

    // folder ends with "/"; name is a bare file name. toldAs: the text that tells the player, in
    // his words, what a damaged file of this kind was and where it is kept (moveAsideAsCorrupt).
    UserDataFile(const WString& folder, const WString& name, int32_t toldAs = 0);

    WString path() const { return folder_ + name_; }
    // True when anything (even an unreadable file) is at the path.
    bool exists() const;

    // Reads the file saved under versionTag into record (size bytes). Loaded: record holds
    // the file's bytes. Missing: no such file, record untouched. Corrupt: the file exists
    // but is damaged, foreign or of another size; record untouched and, when quarantine is
    // set, the file has been moved aside under a name of its own (moveAside).
    // CorruptNotMoved: the same, but the rename failed: the file stays where it is and no
    // save writes over it from then on.
    LoadResult load(void* record, uint32_t size, const WString& versionTag, bool quarantine) const;
    // Writes the record under versionTag; false (logged by the file manager) when the file
    // could not be written, in which case the previous file is unchanged. Also false (logged)
    // for a damaged file that could not be moved aside: it is never written over.
    // Waits for the writes in the background first, so that it comes after them.
    bool save(const void* record, uint32_t size, const WString& versionTag) const;

    // A byte of the record cleared before the record is written when a write queued before
    // it has failed by then: a saved game's flag that claimed a file that was never written.
    struct ClearOnFailure {
        uint32_t offset = 0;
        std::shared_ptr<const std::atomic<bool>> failed;
    };
    // The same as save(), but only the record is copied here: it is compressed and written on
    // the background writer after every write queued before it. False (logged) only for a
    // damaged file kept in place; a failed write is logged on the game thread once the writer
    // has reported it, and the previous file is unchanged.
    bool saveInBackground(const void* record, uint32_t size, const WString& versionTag,
                          std::vector<ClearOnFailure> undo = {}) const;

    // True when the path names a regular file (following links), told without opening it, so
    // that a pipe or device put in a file's place never blocks or feeds the reader.
    static bool isRegularFile(const WString& path);

    // A damaged file of the player's moved aside as path + ".corrupt", or under the next free
    // name (moveAsideAsCorrupt: nothing kept before is replaced), logged; true when moved. When
    // it cannot be moved it stays as it is, the player is told once on stderr and in the log
    // (under `function`'s name), and isKeptInPlace holds for it until it loads again. Either way
    // the front end tells the player on screen, in the words of the text toldAs.
    static bool moveAside(const WString& path, const std::string& function, int32_t toldAs = 0);
    static bool isKeptInPlace(const WString& path);
    // True, logged under `function`'s name, for a file kept in place: whoever was about to
    // save over it must not.
    static bool refusesToSaveOver(const WString& path, const std::string& function);

    // Log lines of the player's data: through the installed file manager's log when there
    // is one (so tests and tools see them), else the engine's log.
    static void log(const std::string& function, const WString& text);

private:
    WString folderWithoutSeparator() const;

    WString folder_;
    WString name_;
    int32_t toldAs_ = 0;
};
