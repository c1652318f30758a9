#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AsciiWide.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "io/File.h"
#include "io/FileUtils.h"

TEST(File, ReadModeMeasuresSizeAndReadsFromTheStart) {
    TempFolder temp;
    writeFileBytes(temp.file("data.bin"), "hello world");
    File file(asciiWide(temp.file("data.bin")), 1);
    ASSERT_TRUE(file.bOpen);
    EXPECT_EQ(file.size, 11u);
    EXPECT_EQ(file.getData(), nullptr);

    char buffer[32] = {};
    EXPECT_EQ(file.read(buffer, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    file.seek(6);
    EXPECT_EQ(file.read(buffer, sizeof buffer), 5); // short read at the end
    EXPECT_EQ(std::string(buffer, 5), "world");
    EXPECT_EQ(file.read(buffer, sizeof buffer), 0);
    EXPECT_EQ(file.read(buffer, -1), 0);
}

TEST(File, ModeBitsChooseReadingWritingOrNothing) {
    TempFolder temp;
    std::string path = temp.file("data.bin");
    writeFileBytes(path, "content");

    {
        File both(asciiWide(path), 3); // reading wins: measured, and the content survives
        EXPECT_TRUE(both.bOpen);
        EXPECT_EQ(both.size, 7u);
    }
    EXPECT_EQ(readFileBytes(path), "content");

    {
        File none(asciiWide(path), 0);
        EXPECT_FALSE(none.bOpen);
        EXPECT_EQ(none.fp, nullptr);
        char byte;
        EXPECT_EQ(none.read(&byte, 1), -1);
    }

    {
        File writer(asciiWide(path), 2); // truncates the existing file
        EXPECT_TRUE(writer.bOpen);
        EXPECT_EQ(writer.size, 0u);
    }
    EXPECT_EQ(readFileBytes(path), "");
}

TEST(File, UnopenedFileDoesNothing) {
    TempFolder temp;
    File missing(asciiWide(temp.file("missing.bin")), 1);
    EXPECT_FALSE(missing.bOpen);
    EXPECT_EQ(missing.fp, nullptr);
    EXPECT_EQ(missing.size, 0u);
    char buffer[4];
    EXPECT_EQ(missing.read(buffer, sizeof buffer), -1);
    missing.seek(2);
    missing.writeLine(u"ignored");

    File noFolder(asciiWide(temp.file("no/such/folder.txt")), 2);
    EXPECT_FALSE(noFolder.bOpen);
}

TEST(File, WriteLineWritesUtf8AndCrLf) {
    TempFolder temp;
    std::string path = temp.file("log.txt");
    {
        File file(asciiWide(path), 2);
        ASSERT_TRUE(file.bOpen);
        file.writeLine(u"");
        file.writeLine(u"\u00E9");
    }
    EXPECT_EQ(readFileBytes(path), "\x0D\x0A\xC3\xA9\x0D\x0A");
}

// The log, a game's recording and the screenshots are the user's alone, like the rest of the
// user-data folder: a new file is made 0600, and one an older build left readable to others
// is narrowed when it is written again.
TEST(File, WrittenFilesAreReadableByTheUserAlone) {
    namespace fs = std::filesystem;
    TempFolder temp;
    const std::string fresh = temp.file("fresh.log"), old = temp.file("old.net");
    writeFileBytes(old, "x");
    fs::permissions(old,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    for (const std::string& path : {fresh, old}) {
        {
            File file(asciiWide(path), File::MODE_WRITE);
            ASSERT_TRUE(file.bOpen) << path;
        }
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << path;
    }
}

// The archives are the program's data, read by whichever account runs it: a file written as
// shared data is made 0644 whatever the umask, and one an older build left readable by its
// owner alone is opened up when it is written again.
TEST(File, SharedDataIsReadableByEveryone) {
    namespace fs = std::filesystem;
    TempFolder temp;
    const std::string fresh = temp.file("fresh.dat"), old = temp.file("old.dat");
    writeFileBytes(old, "x");
    fs::permissions(old, fs::perms::owner_read | fs::perms::owner_write);
    for (const std::string& path : {fresh, old}) {
        {
            File file(asciiWide(path), File::MODE_WRITE | File::MODE_SHARED);
            EXPECT_TRUE(file.bOpen) << path;
        }
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read)
            << path;
    }
}

TEST(File, NamesGoToTheSystemWithSurrogatesPaired) {
    TempFolder temp;
    WString name = asciiWide(temp.path()) + u"/\U0001F600.txt";
    {
        File file(name, 2);
        ASSERT_TRUE(file.bOpen);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(temp.path() + "/\xF0\x9F\x98\x80.txt"));
    EXPECT_TRUE(fileExists(name));
}

TEST(FileUtils, FileExistsOnlyForLoadableFiles) {
    TempFolder temp;
    writeFileBytes(temp.file("present.txt"), "x");
    writeFileBytes(temp.file("empty.txt"), "");
    // A sparse file just over what one signed 32-bit read can load.
    writeFileBytes(temp.file("huge.bin"), "");
    std::filesystem::resize_file(temp.file("huge.bin"), 0x80000000ull);

    EXPECT_TRUE(fileExists(asciiWide(temp.file("present.txt"))));
    EXPECT_TRUE(fileExists(asciiWide(temp.file("empty.txt"))));
    EXPECT_FALSE(fileExists(asciiWide(temp.path())));
    EXPECT_FALSE(fileExists(asciiWide(temp.file("missing.txt"))));
    EXPECT_FALSE(fileExists(asciiWide(temp.file("huge.bin"))));
}

TEST(FileUtils, CopyFileReplacesTheDestination) {
    TempFolder temp;
    writeFileBytes(temp.file("from.txt"), "new");
    writeFileBytes(temp.file("to.txt"), "older and longer");
    copyFile(asciiWide(temp.file("from.txt")), asciiWide(temp.file("to.txt")));
    EXPECT_EQ(readFileBytes(temp.file("to.txt")), "new");
    copyFile(asciiWide(temp.file("missing.txt")), asciiWide(temp.file("to.txt"))); // silently nothing
    EXPECT_EQ(readFileBytes(temp.file("to.txt")), "new");
}
