// The engine's one door to read-only game data: files are read from the mounted WAD
// archives or from disk (with the high-resolution override folder), required files are
// verified, archives are mounted and, in the archive-building mode, written. It also saves
// and loads the player's compressed data files.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/WString.h"
#include "files/FileEngineState.h"
#include "files/WadIndex.h"
#include "io/File.h"
#include "io/FileStream.h"
#include "object/QovBase.h"
#include "object/RuntimeClass.h"

class FileManager {
public:
    QOV_DECLARE_ROOT_RUNTIME_CLASS();

    // One record of the WAD table: where a name lives (reading) or is to be written to.
    struct WadEntry {
        WString filename;
        WString wadFile;
        uint32_t offset = 0;
        uint32_t size = 0;
        uint32_t storedSize = 0;
        // The mounted archive that holds the entry (archives stay mounted for the manager's
        // life), so that opening an entry looks up its name and nothing else. Set on every
        // entry of a mounted archive; null only for names recorded in the archive-building mode.
        const File* archive = nullptr;
    };

    // The engine passes its state (hq2x, deferred loading, debug lock, log). createWad turns
    // on the archive-building mode: archives are then not used but recorded and written at
    // destruction, and deferred loading is switched off so every file is really opened.
    explicit FileManager(FileEngineState& engineState, bool createWad = false);
    // Logs "%d opened WAD files.", writes the recorded archives in the archive-building mode,
    // then closes the mounted archives.
    virtual ~FileManager();

    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    // The file manager the engine installed, through which every LoadedFile, image and
    // configuration text reads (null before install).
    static FileManager* installed();
    static void install(FileManager* fileManager);
    // installed(), fatal when none is installed.
    static FileManager& installedOrFatal();

    // From the WAD table while bUseWad is set and bForceDisk is clear, else from disk.
    // The size is written when the pointer is not null.
    std::unique_ptr<FileStream> open(const WString& name, uint32_t* size = nullptr);
    bool exists(const WString& name);
    // Returns only when the file is there; fatal otherwise.
    void verifyFile(const WString& name);

    // Opens the override-resolved name; fatal when it cannot be opened. Records the name in
    // the archive-building mode.
    std::unique_ptr<File> openDisk(const WString& name, uint32_t* size = nullptr);
    // A stream on the archive entry: stored entries as a window of the archive file that
    // ends with the entry, compressed ones inflated in memory. Fatal when the name is not in
    // the table.
    std::unique_ptr<FileStream> openWad(const WString& name, uint32_t* size = nullptr);
    bool existsDisk(const WString& name);
    bool existsWad(const WString& name);

    // A file's bytes for a reader on another thread: the file they are in, opened with a
    // descriptor of its own, and where in it they are.
    struct RawEntry {
        std::unique_ptr<File> file;
        uint32_t offset = 0;
        uint32_t size = 0;       // the file's bytes
        uint32_t storedSize = 0; // the bytes stored at offset; compressed when not size
        // On any thread: the bytes, inflated when they are stored compressed; false when they
        // do not all arrive or do not inflate to their size.
        bool read(std::vector<uint8_t>& bytes) const;
    };
    // The named file where open would read it (an archive entry or a file on disk), opened
    // for a reader on another thread; null when it is not there or cannot be opened, and in
    // the archive-building mode (which records the names it opens): the caller then reads
    // the file through open, which reports the fault as it does for any other reader.
    std::unique_ptr<RawEntry> openRaw(const WString& name);
    void verifyFileDisk(const WString& name);
    void verifyFileWad(const WString& name);
    // In hq2x mode 2, "override.hq2x/" + name when that file can be read; else the name.
    WString resolveOverride(const WString& name);

    // Makes the archive current and, while archives are in use, mounts it (once). In hq2x
    // mode 2 ".hq2x" is appended to the name first.
    void useWad(const WString& archiveName);
    // Writes "./wad/win/" + archive name (+ ".z" when compressing) from the table's records
    // for that archive and drops them from the table. False when the file could not be
    // written.
    bool saveSubWad(bool compress, const WString& archiveName);
    // saveSubWad, uncompressed, for every archive still in the table.
    void saveWads();

    // Saves size bytes as the compressed data file folder + "/" + name, atomically: the old
    // file stays intact unless the new one is complete. Size 0 writes nothing. False, with a
    // log line, when the file could not be written.
    bool saveCompressedFile(const void* data, uint32_t size, const WString& folder, const WString& name,
                            const WString& versionTag);
    // True when destination now holds the file's data, or when size is 0 (nothing read);
    // false, with the destination unchanged, when the file is missing, damaged, of another
    // name or version, or of another size.
    bool loadCompressedFile(void* destination, uint32_t size, const WString& folder, const WString& name,
                            const WString& versionTag);

    FileEngineState& engineState() { return engine_; }

    bool bForceDisk = false;
    bool bCreateWad = false;
    bool bUseWad = true;
    std::unordered_map<WString, WadEntry> wadEntries;
    WString currentWad;
    // Its children are the WadFileHandles of the mounted archives.
    QovBase openedWads;

private:
    // Inserts unless the name is a key already (the first record of a name stays).
    bool insertWadEntry(WadEntry entry);
    // The archive's open file, opened (fatal when it cannot be) and kept as one of the
    // opened archives on first use; every entry of the archive is read through it.
    const File& mountedArchive(const WString& archiveName);
    void log(const std::string& function, const WString& text) { logLine(engine_, function, text); }

    FileEngineState& engine_;
    // The table's names in insertion order, so archives are written in a fixed order.
    std::vector<WString> wadOrder_;
    // The open file of each mounted archive, owned by its handle in openedWads.
    std::unordered_map<WString, const File*> mountedArchives_;
    // The path each mounted archive was opened from, for readers that open it again.
    std::unordered_map<const File*, WString> archivePaths_;
    // The table's entries of mounted archives, as opening an entry looks them up.
    WadIndex index_;
};
