// The file manager: the WAD table, disk access with the override folder, mounting and
// writing archives, and the compressed data files.
#include "files/FileManager.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/Fatal.h"
#include "base/Text.h"
#include "files/CompressedDataFile.h"
#include "files/ForceDiskScope.h"
#include "files/WadEntryStream.h"
#include "files/WadFileHandle.h"
#include "files/WadFormat.h"
#include "files/WadSliceStream.h"
#include "files/WadWriter.h"
#include "plat/FileSystem.h"
#include "util/SystemPaths.h"

QOV_RUNTIME_CLASS_ROOT(FileManager, nullptr)

namespace {

FileManager* installedFileManager = nullptr;

WString errnoText(int error) { return utf8ToWString(std::strerror(error)); }

} // namespace

FileManager* FileManager::installed() { return installedFileManager; }
void FileManager::install(FileManager* fileManager) { installedFileManager = fileManager; }

FileManager& FileManager::installedOrFatal() {
    FileManager* fileManager = installedFileManager;
    QOV_ASSERT(fileManager);
    return *fileManager;
}

FileManager::FileManager(FileEngineState& engineState, bool createWad)
    : bCreateWad(createWad), bUseWad(!createWad), engine_(engineState) {
    log(QOV_FUNCTION_NAME, u"Starting...");
    if (bCreateWad) {
        engine_.bDeferLoading = false;
        QOV_ASSERT(!bUseWad);
    }
}

FileManager::~FileManager() {
    log(QOV_FUNCTION_NAME, formatString(u"%d opened WAD files.", openedWads.countChildren()));
    if (bCreateWad) saveWads();
    if (installedFileManager == this) installedFileManager = nullptr;
}

std::unique_ptr<FileStream> FileManager::open(const WString& name, uint32_t* size) {
    if (bUseWad && !bForceDisk) return openWad(name, size);
    return openDisk(name, size);
}

bool FileManager::exists(const WString& name) {
    if (bUseWad && !bForceDisk) return existsWad(name);
    return existsDisk(name);
}

void FileManager::verifyFile(const WString& name) {
    if (bUseWad && !bForceDisk)
        verifyFileWad(name);
    else
        verifyFileDisk(name);
}

WString FileManager::resolveOverride(const WString& name) {
    if (engine_.hq2x != 2) return name;
    WString candidate = formatString(u"override.hq2x/%s", name);
    File probe(candidate, File::MODE_READ);
    return probe.bOpen ? candidate : name;
}

std::unique_ptr<File> FileManager::openDisk(const WString& name, uint32_t* size) {
    WString resolved = resolveOverride(name);
    errno = 0;
    auto file = std::make_unique<File>(resolved, File::MODE_READ);
    if (!file->bOpen) {
        int error = errno;
        QOV_ERROR(formatString(u"Failed to open file '%s' (errno %d:%s, cwd %s)", resolved, error, errnoText(error),
                               getCurrentDirectory()));
    }
    if (size) *size = file->size;
    if (bCreateWad && !bForceDisk) {
        if (wadEntries.count(name))
            log(QOV_FUNCTION_NAME, formatString(u"Skipping already existing file '%s' in wad creation.", name));
        else
            insertWadEntry(WadEntry{name, currentWad});
    }
    return file;
}

bool FileManager::existsDisk(const WString& name) {
    File probe(resolveOverride(name), File::MODE_READ);
    return probe.bOpen;
}

bool FileManager::existsWad(const WString& name) { return wadEntries.count(name) != 0; }

void FileManager::verifyFileDisk(const WString& name) {
    errno = 0;
    File probe(resolveOverride(name), File::MODE_READ);
    if (!probe.bOpen) {
        int error = errno;
        QOV_ERROR(formatString(u"File %s verification failed (errno %d:%s, cwd %s)", name, error, errnoText(error),
                               getCurrentDirectory()));
    }
}

void FileManager::verifyFileWad(const WString& name) {
    if (!existsWad(name)) QOV_ERROR(u"File '" + name + u"' does not exist.");
}

bool FileManager::insertWadEntry(WadEntry entry) {
    WString key = entry.filename;
    const File* archive = entry.archive;
    const WadIndex::Location where{archive, entry.offset, entry.size, entry.storedSize};
    bool inserted = wadEntries.try_emplace(key, std::move(entry)).second;
    if (!inserted) return false;
    if (archive) index_.insert(key, where);
    wadOrder_.push_back(std::move(key));
    return true;
}

void FileManager::useWad(const WString& archiveName) {
    WString name = archiveName;
    if (engine_.hq2x == 2) name += u".hq2x";
    currentWad = name;
    if (bCreateWad || !bUseWad) return;
    if (wadEntries.count(name)) return;
    const File* archive = &mountedArchive(name);
    insertWadEntry(WadEntry{name, name, 0, 0, 0, archive});

    uint32_t fileLength = 0;
    std::unique_ptr<File> directory = openDisk(name, &fileLength);
    for (WadDirectoryRecord& record : readWadDirectory(*directory, fileLength, name, QOV_FUNCTION_NAME)) {
        if (engine_.bDebugUnlocked)
            log(QOV_FUNCTION_NAME,
                formatString(u"%s WAD contents: %s @ %d (%d/%d bytes) %s", name, record.filename,
                             static_cast<int32_t>(record.offset), static_cast<int32_t>(record.storedSize),
                             static_cast<int32_t>(record.size),
                             record.storedSize != record.size ? u"COMPRESSED" : u"OK"));
        insertWadEntry(
            WadEntry{std::move(record.filename), name, record.offset, record.size, record.storedSize, archive});
    }
}

const File& FileManager::mountedArchive(const WString& archiveName) {
    auto found = mountedArchives_.find(archiveName);
    if (found != mountedArchives_.end()) return *found->second;
    auto* handle = new WadFileHandle(openDisk(archiveName));
    openedWads.addChild(handle);
    archivePaths_.emplace(handle->stream.get(), resolveOverride(archiveName));
    return *mountedArchives_.emplace(archiveName, handle->stream.get()).first->second;
}

std::unique_ptr<FileStream> FileManager::openWad(const WString& name, uint32_t* size) {
    const WadIndex::Location* where = index_.find(name);
    if (!where) {
        if (wadEntries.find(name) == wadEntries.end()) QOV_ERROR(formatString(u"WAD entry %s not found.", name));
        // Every entry read here came from a mounted archive; names recorded in the
        // archive-building mode have none.
        QOV_ASSERT(where != nullptr);
    }
    const WadIndex::Location& entry = *where;
    // Entries are read from the archive's one open file at their own offsets: no open, no
    // seek and no stream buffer per entry.
    const File& archive = *entry.archive;

    if (entry.storedSize == entry.size) {
        if (size) *size = entry.size;
        return std::make_unique<WadSliceStream>(archive, entry.offset, entry.size);
    }

    std::vector<uint8_t> compressed(entry.storedSize);
    int32_t got = archive.readAt(compressed.data(), static_cast<int32_t>(entry.storedSize), entry.offset);

    uLong correctUncompressedSize = entry.size;
    uLongf uncompressedSize = entry.size;
    std::unique_ptr<uint8_t[]> inflated(new uint8_t[entry.size == 0 ? 1 : entry.size]);
    Bytef* uncompressedData = inflated.get();
    const Bytef* compressedData = compressed.data();
    // A short read (the archive changed after it was mounted) inflates only what arrived.
    uLong compressedSize = got > 0 ? static_cast<uLong>(got) : 0;
    // A block that does not inflate to its recorded size is a damaged archive, not a bug.
    if (uncompress(uncompressedData, &uncompressedSize, compressedData, compressedSize) != Z_OK ||
        correctUncompressedSize != uncompressedSize)
        QOV_ERROR(formatString(u"WAD archive '%s' is damaged (entry '%s' does not inflate to %u bytes).",
                               wadEntries.at(name).wadFile, name, entry.size));
    if (size) *size = entry.size;
    return std::make_unique<WadEntryStream>(std::move(inflated), entry.size);
}

std::unique_ptr<FileManager::RawEntry> FileManager::openRaw(const WString& name) {
    if (bCreateWad) return nullptr;
    auto entry = std::make_unique<RawEntry>();
    if (bUseWad && !bForceDisk) {
        const WadIndex::Location* where = index_.find(name);
        if (!where) return nullptr;
        entry->file = std::make_unique<File>(archivePaths_.at(where->archive), File::MODE_READ);
        entry->offset = where->offset;
        entry->size = where->size;
        entry->storedSize = where->storedSize;
    } else {
        entry->file = std::make_unique<File>(resolveOverride(name), File::MODE_READ);
        entry->size = entry->storedSize = entry->file->size;
    }
    if (!entry->file->bOpen) return nullptr;
    return entry;
}

bool FileManager::RawEntry::read(std::vector<uint8_t>& bytes) const {
    std::vector<uint8_t> stored(storedSize);
    if (storedSize != 0 &&
        file->readAt(stored.data(), static_cast<int32_t>(storedSize), offset) != static_cast<int32_t>(storedSize))
        return false;
    if (storedSize == size) {
        bytes = std::move(stored);
        return true;
    }
    bytes.resize(size);
    uLongf inflatedSize = size;
    return uncompress(bytes.data(), &inflatedSize, stored.data(), storedSize) == Z_OK && inflatedSize == size;
}

bool FileManager::saveSubWad(bool compress, const WString& archiveName) {
    std::vector<WString> names;
    for (const WString& key : wadOrder_)
        if (wadEntries.at(key).wadFile == archiveName) names.push_back(key);

    WString path = formatString(u"%s%s", u"./wad/", u"win/") + archiveName;
    if (compress) path += u".z";

    bool written = false;
    {
        const ForceDiskScope diskOnly(*this, true);
        WadWriter writer(compress);
        for (const WString& name : names) {
            uint32_t size = 0;
            std::unique_ptr<FileStream> stream = open(name, &size);
            std::vector<uint8_t> bytes(size);
            int32_t got = size == 0 ? 0 : stream->read(bytes.data(), static_cast<int32_t>(size));
            bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
            writer.addFile(name, bytes.data(), static_cast<uint32_t>(bytes.size()));
        }
        log(QOV_FUNCTION_NAME,
            formatString(u"Writing: WAD %s (%d entries).", archiveName, static_cast<int32_t>(names.size())));
        written = writer.write(path);
        for (const WadWriter::Entry& entry : writer.entries())
            log(QOV_FUNCTION_NAME,
                formatString(u"Writing: %s (%d/%d bytes).", entry.filename, static_cast<int32_t>(entry.storedSize),
                             static_cast<int32_t>(entry.size)));
    }

    for (const WString& name : names) wadEntries.erase(name);
    wadOrder_.erase(std::remove_if(wadOrder_.begin(), wadOrder_.end(),
                                   [this](const WString& key) { return wadEntries.count(key) == 0; }),
                    wadOrder_.end());
    // The index knows no erasing: it is made again from what is left.
    index_.clear();
    for (const WString& key : wadOrder_) {
        const WadEntry& entry = wadEntries.at(key);
        if (entry.archive)
            index_.insert(key, WadIndex::Location{entry.archive, entry.offset, entry.size, entry.storedSize});
    }
    return written;
}

void FileManager::saveWads() {
    while (!wadOrder_.empty()) saveSubWad(false, wadEntries.at(wadOrder_.front()).wadFile);
}

bool FileManager::saveCompressedFile(const void* data, uint32_t size, const WString& folder, const WString& name,
                                     const WString& versionTag) {
    if (size == 0) return true;
    std::vector<uint8_t> file = encodeCompressedFile(data, size, name, versionTag);
    WString path = folder + u"/" + name;
    if (file.empty() || !plat::writeFileAtomically(wstringToFileName(path), file.data(), file.size())) {
        int error = errno;
        log(QOV_FUNCTION_NAME, formatString(u"could not write '%s' (errno %d)", path, error));
        return false;
    }
    return true;
}

bool FileManager::loadCompressedFile(void* destination, uint32_t size, const WString& folder, const WString& name,
                                     const WString& versionTag) {
    if (size == 0) return true;
    File file(folder + u"/" + name, File::MODE_READ);
    if (!file.bOpen || file.size > maxCompressedFileLength(size)) return false;
    std::vector<uint8_t> bytes(file.size);
    if (file.read(bytes.data(), static_cast<int32_t>(bytes.size())) != static_cast<int32_t>(bytes.size())) return false;
    return decodeCompressedFile(bytes.data(), bytes.size(), name, versionTag, destination, size);
}
