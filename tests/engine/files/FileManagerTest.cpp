// The file manager's modes (archives or disk), the override folder of hq2x mode 2, the
// archive-building mode, disk failures and LoadedFile's loading and accounting.
#include <sys/stat.h>

#include "FilesFixture.h"
#include "base/SharedRandom.h"
#include "files/LoadedFile.h"
#include "files/WadWriter.h"

namespace {

class FileManagerTest : public FilesFixture {
protected:
    // "inwad.txt" only in the archive, "ondisk.txt" only on disk.
    void prepareArchiveAndDisk() {
        WadWriter writer(false);
        writer.addFile(u"inwad.txt", reinterpret_cast<const uint8_t*>("W"), 1);
        ASSERT_TRUE(writer.write(u"main.dat"));
        writeText("ondisk.txt", "D");
    }
    std::string readAll(const std::u16string& name) {
        uint32_t size = 0;
        std::unique_ptr<FileStream> stream = files().open(name, &size);
        std::string content(size, '\0');
        stream->read(content.data(), static_cast<int32_t>(size));
        return content;
    }
};

TEST_F(FileManagerTest, ModeTableDecidesWhereFilesComeFrom) {
    prepareArchiveAndDisk();
    files().useWad(u"main.dat");
    struct Row {
        bool useWad, forceDisk;
        bool wadVisible, diskVisible;
    } rows[] = {
        {true, false, true, false},
        {true, true, false, true},
        {false, false, false, true},
        {false, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.useWad) + "/" + std::to_string(row.forceDisk));
        files().bUseWad = row.useWad;
        files().bForceDisk = row.forceDisk;
        EXPECT_EQ(files().exists(u"inwad.txt"), row.wadVisible);
        EXPECT_EQ(files().exists(u"ondisk.txt"), row.diskVisible);
        if (row.diskVisible) {
            EXPECT_EQ(readAll(u"ondisk.txt"), "D");
            EXPECT_NO_THROW(files().verifyFile(u"ondisk.txt"));
            EXPECT_FATAL(files().verifyFile(u"inwad.txt"),
                         u"File inwad.txt verification failed (errno 2:No such file or directory, cwd " +
                             std::u16string(temp.path().begin(), temp.path().end()) + u")");
        } else {
            EXPECT_EQ(readAll(u"inwad.txt"), "W");
            EXPECT_FATAL(files().open(u"ondisk.txt"), u"WAD entry ondisk.txt not found.");
            EXPECT_FATAL(files().verifyFile(u"ondisk.txt"), u"File 'ondisk.txt' does not exist.");
        }
    }
}

TEST_F(FileManagerTest, DiskOpenFailureNamesErrnoAndDirectory) {
    files().bUseWad = false;
    mkdir("folder", 0700);
    EXPECT_FALSE(files().exists(u"folder")) << "a folder is not a file";
    EXPECT_FATAL(files().open(u"nothing.bin"),
                 u"Failed to open file 'nothing.bin' (errno 2:No such file or directory, cwd " +
                     std::u16string(temp.path().begin(), temp.path().end()) + u")");
}

TEST_F(FileManagerTest, OverrideFolderOnlyInHq2xModeTwo) {
    mkdir("override.hq2x", 0700);
    mkdir("override.hq2x/gfx", 0700);
    mkdir("gfx", 0700);
    writeText("gfx/a.tga", "normal");
    writeText("override.hq2x/gfx/a.tga", "override");
    writeText("gfx/b.tga", "only normal");
    for (int32_t hq2x : {1, 2}) {
        state.hq2x = hq2x;
        files().bUseWad = false;
        EXPECT_EQ(readAll(u"gfx/a.tga"), hq2x == 2 ? "override" : "normal");
        EXPECT_EQ(readAll(u"gfx/b.tga"), "only normal");
        EXPECT_EQ(files().resolveOverride(u"gfx/a.tga"), hq2x == 2 ? u"override.hq2x/gfx/a.tga" : u"gfx/a.tga");
    }
}

TEST_F(FileManagerTest, Hq2xModeTwoMountsTheHq2xArchive) {
    state.hq2x = 2;
    WadWriter writer(false);
    writer.addFile(u"x", reinterpret_cast<const uint8_t*>("H"), 1);
    ASSERT_TRUE(writer.write(u"main.dat.hq2x"));
    files().useWad(u"main.dat");
    EXPECT_EQ(files().currentWad, u"main.dat.hq2x");
    EXPECT_TRUE(files().exists(u"main.dat.hq2x"));
    EXPECT_FALSE(files().exists(u"main.dat"));
    EXPECT_EQ(readAll(u"x"), "H");
}

TEST_F(FileManagerTest, LoadedFileCountsItsBytesAndDefersWhenAsked) {
    files().bUseWad = false;
    writeText("seven.txt", "1234567");
    const int32_t start = loadedFileBytes;
    {
        LoadedFile empty(0, u"");
        EXPECT_EQ(empty.block.data, nullptr);
        EXPECT_EQ(loadedFileBytes, start);

        LoadedFile now(0, u"seven.txt");
        EXPECT_EQ(std::string(reinterpret_cast<char*>(now.block.data), now.block.size), "1234567");
        EXPECT_EQ(loadedFileBytes, start + 7);
        now.release();
        EXPECT_EQ(loadedFileBytes, start);
        now.load();
        EXPECT_EQ(loadedFileBytes, start + 7);

        state.bDeferLoading = true;
        LoadedFile later(1, u"seven.txt");
        EXPECT_EQ(later.block.data, nullptr) << "a deferred file is only verified";
        EXPECT_EQ(loadedFileBytes, start + 7);
        later.load();
        EXPECT_EQ(loadedFileBytes, start + 14);
        EXPECT_FATAL(LoadedFile(1, u"absent.txt"),
                     u"File absent.txt verification failed (errno 2:No such file or directory, cwd " +
                         std::u16string(temp.path().begin(), temp.path().end()) + u")");

        state.bDeferLoading = false;
        LoadedFile notDeferred(1, u"seven.txt");
        EXPECT_NE(notDeferred.block.data, nullptr);
    }
    EXPECT_EQ(loadedFileBytes, start);
}

TEST_F(FileManagerTest, ArchiveBuildingModeRecordsAndWritesEachArchive) {
    mkdir("wad", 0700);
    mkdir("wad/win", 0700);
    writeText("a.txt", "alpha");
    writeText("b.txt", "bravo");
    writeText("c.txt", std::string(3000, 'c'));
    seedSharedRandom(5);
    {
        FileManager& builder = files(true);
        EXPECT_FALSE(builder.bUseWad);
        EXPECT_FALSE(state.bDeferLoading) << "every file must really be opened";
        builder.useWad(u"one.dat");
        builder.open(u"a.txt");
        builder.open(u"b.txt");
        builder.useWad(u"two.dat");
        builder.open(u"c.txt");
        builder.open(u"a.txt");
        EXPECT_TRUE(logged("FileManager::openDisk(): Skipping already existing file 'a.txt' in wad creation."));
        builder.bForceDisk = true;
        builder.open(u"b.txt"); // forced reads are not recorded
        builder.bForceDisk = false;
        closeFileManager();
    }
    EXPECT_TRUE(logged("FileManager::saveSubWad(): Writing: WAD one.dat (2 entries)."));
    EXPECT_TRUE(logged("FileManager::saveSubWad(): Writing: a.txt (5/5 bytes)."));
    EXPECT_TRUE(logged("FileManager::saveSubWad(): Writing: WAD two.dat (1 entries)."));

    state.bDeferLoading = true;
    files().useWad(u"./wad/win/one.dat");
    files().useWad(u"./wad/win/two.dat");
    EXPECT_EQ(readAll(u"a.txt"), "alpha");
    EXPECT_EQ(readAll(u"b.txt"), "bravo");
    EXPECT_EQ(readAll(u"c.txt"), std::string(3000, 'c'));
    EXPECT_EQ(files().wadEntries.at(u"c.txt").storedSize, 3000u) << "the destructor writes uncompressed";
}

TEST_F(FileManagerTest, SaveSubWadCompressedAddsZAndReportsFailure) {
    writeText("c.txt", std::string(3000, 'c'));
    FileManager& builder = files(true);
    builder.useWad(u"pack.dat");
    builder.open(u"c.txt");
    EXPECT_FALSE(builder.saveSubWad(true, u"pack.dat")) << "./wad/win/ does not exist";
    EXPECT_TRUE(builder.wadEntries.empty());

    mkdir("wad", 0700);
    mkdir("wad/win", 0700);
    builder.open(u"c.txt");
    EXPECT_TRUE(builder.saveSubWad(true, u"pack.dat"));
    closeFileManager();
    files().useWad(u"./wad/win/pack.dat.z");
    EXPECT_LT(files().wadEntries.at(u"c.txt").storedSize, 3000u);
    EXPECT_EQ(readAll(u"c.txt"), std::string(3000, 'c'));
}

} // namespace
