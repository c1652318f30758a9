// WAD archives: the writer's layout, mounting and reading through the file manager, the
// keep-first rule, exact keys, scrambled and plain names, the bounded entry stream and the
// directory checks that refuse damaged archives.
#include <zlib.h>

#include <cstring>
#include <random>

#include "FilesFixture.h"
#include "base/SharedRandom.h"
#include "files/WadEntryStream.h"
#include "files/WadFormat.h"
#include "files/WadWriter.h"

namespace {

uint32_t u32At(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

void putU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A directory record written by hand, for archives the writer would never make.
struct RawRecord {
    std::string name;
    uint32_t offset, size, storedSize;
    bool scramble = true;
};

std::vector<uint8_t> rawArchive(uint32_t version, int32_t count, const std::vector<RawRecord>& records,
                                const std::vector<uint8_t>& data = {}) {
    std::vector<uint8_t> out;
    putU32(out, version);
    putU32(out, static_cast<uint32_t>(count));
    for (const RawRecord& r : records) {
        uint8_t field[WADDISKENTRY_FILENAME_BYTESIZE] = {};
        std::memcpy(field, r.name.data(), r.name.size());
        if (r.scramble) scrambleWadName(field);
        out.insert(out.end(), field, field + sizeof field);
        putU32(out, r.offset);
        putU32(out, r.size);
        putU32(out, r.storedSize);
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<uint8_t> randomBytes(size_t n, uint32_t seed) {
    std::mt19937 gen(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(gen());
    return v;
}

class WadArchiveTest : public FilesFixture {
protected:
    // The archive with the files, uncompressed unless asked, written into the current folder.
    void writeArchive(const std::string& path, const std::vector<std::pair<std::u16string, std::string>>& files,
                      bool compress = false) {
        WadWriter writer(compress);
        for (const auto& [name, content] : files)
            writer.addFile(name, reinterpret_cast<const uint8_t*>(content.data()),
                           static_cast<uint32_t>(content.size()));
        ASSERT_TRUE(writer.write(std::u16string(path.begin(), path.end())));
    }

    std::string readEntry(const std::u16string& name) {
        uint32_t size = 0xDEADBEEF;
        std::unique_ptr<FileStream> stream = files().open(name, &size);
        std::string content(size, '\0');
        EXPECT_EQ(stream->read(content.data(), static_cast<int32_t>(size)), static_cast<int32_t>(size));
        return content;
    }
};

TEST_F(WadArchiveTest, WorkedExampleLaysBlocksOnEightByteBoundaries) {
    seedSharedRandom(1);
    WadWriter writer(false);
    const std::vector<std::string> contents = {"AAAAA", "BBBBBBBBB", "C"};
    for (size_t i = 0; i < contents.size(); ++i)
        writer.addFile(u"f" + std::u16string(1, static_cast<char16_t>(u'0' + i)),
                       reinterpret_cast<const uint8_t*>(contents[i].data()), static_cast<uint32_t>(contents[i].size()));
    std::vector<uint8_t> bytes = writer.build();

    ASSERT_EQ(bytes.size(), 313u);
    EXPECT_EQ(u32At(bytes, 0), 2u);
    EXPECT_EQ(u32At(bytes, 4), 3u);
    const uint32_t offsets[] = {288, 296, 312};
    const uint32_t paddings[] = {4, 3, 7};
    for (size_t i = 0; i < 3; ++i) {
        const size_t record = 8 + 92 * i;
        EXPECT_EQ(u32At(bytes, record + 80), offsets[i]);
        EXPECT_EQ(u32At(bytes, record + 84), contents[i].size());
        EXPECT_EQ(u32At(bytes, record + 88), contents[i].size());
        EXPECT_EQ(writer.entries()[i].padding, paddings[i]);
        EXPECT_EQ(std::string(bytes.begin() + offsets[i], bytes.begin() + offsets[i] + contents[i].size()),
                  contents[i]);
        for (uint32_t p = 1; p <= paddings[i]; ++p) EXPECT_EQ(bytes[offsets[i] - p], 0) << i;
        // Scrambled: the stored first byte has bit 7 set and unscrambles to the name.
        EXPECT_TRUE(bytes[record] & 0x80);
        EXPECT_EQ(testUtf8(wadNameFromField(bytes.data() + record)), "f" + std::to_string(i));
    }

    writeBytes("example.dat", bytes);
    files().useWad(u"example.dat");
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(readEntry(u"f" + std::u16string(1, static_cast<char16_t>(u'0' + i))), contents[i]);
}

TEST_F(WadArchiveTest, WriterIsDeterministicForTheSameSeed) {
    auto build = [] {
        seedSharedRandom(1234);
        WadWriter writer(true);
        std::vector<uint8_t> a(3000, 'x'), b = randomBytes(500, 7);
        writer.addFile(u"a.txt", a.data(), 3000);
        writer.addFile(u"b.bin", b.data(), 500);
        return writer.build();
    };
    EXPECT_EQ(build(), build());
}

TEST_F(WadArchiveTest, CompressedFormIsKeptOnlyBelowNinetyFivePercent) {
    // Data whose deflated size lands on both sides of 950 bytes for a 1,000-byte file.
    for (size_t randomPart : {0u, 500u, 900u, 940u, 960u, 1000u}) {
        std::vector<uint8_t> data = randomBytes(randomPart, 42);
        data.resize(1000, 'z');
        uLongf bound = compressBound(1000);
        std::vector<uint8_t> deflated(bound);
        ASSERT_EQ(compress2(deflated.data(), &bound, data.data(), 1000, Z_BEST_COMPRESSION), Z_OK);

        WadWriter writer(true);
        writer.addFile(u"f", data.data(), 1000);
        const WadWriter::Entry& entry = writer.entries()[0];
        EXPECT_EQ(entry.storedSize, bound < 950 ? bound : 1000u) << randomPart;
    }
}

TEST_F(WadArchiveTest, CompressedArchiveReadsBackThroughInflation) {
    std::string big(5000, 'q');
    writeArchive("z.dat", {{u"big", big}, {u"tiny", "t"}}, true);
    files().useWad(u"z.dat");
    EXPECT_EQ(files().wadEntries.at(u"big").storedSize < 5000u, true);
    EXPECT_EQ(readEntry(u"big"), big);
    EXPECT_EQ(readEntry(u"tiny"), "t");
}

TEST_F(WadArchiveTest, VersionOtherThanTwoIsADamagedArchiveAtMount) {
    for (uint32_t version : {1u, 3u}) {
        writeBytes("v.dat", rawArchive(version, 0, {}));
        FileManager manager(state);
        try {
            manager.useWad(u"v.dat");
            ADD_FAILURE() << "version " << version << " mounted";
        } catch (const FatalThrown& fatal) {
            EXPECT_EQ(testUtf8(fatal.report.message),
                      "WAD archive 'v.dat' is damaged (version " + std::to_string(version) + " instead of 2).");
            EXPECT_EQ(testUtf8(fatal.report.statement), "");
            EXPECT_EQ(fatal.report.function, "FileManager::useWad") << "the reader is named after the mount";
        }
    }
}

TEST_F(WadArchiveTest, EmptyArchiveAddsOnlyItsOwnNameWhichOpensEmpty) {
    for (int32_t count : {0, -5}) {
        writeBytes("e.dat", rawArchive(2, count, {}));
        FileManager manager(state);
        manager.useWad(u"e.dat");
        EXPECT_EQ(manager.wadEntries.size(), 1u);
        EXPECT_TRUE(manager.exists(u"e.dat"));
        uint32_t size = 99;
        std::unique_ptr<FileStream> stream = manager.open(u"e.dat", &size);
        char c;
        EXPECT_EQ(size, 0u);
        EXPECT_EQ(stream->read(&c, 1), 0);
    }
}

TEST_F(WadArchiveTest, FirstRecordOfANameWinsAcrossAndWithinArchives) {
    writeArchive("first.dat", {{u"shared", "from first"}, {u"dup", "one"}, {u"dup", "two"}});
    writeArchive("second.dat", {{u"shared", "from second"}, {u"only2", "2"}});
    files().useWad(u"first.dat");
    files().useWad(u"second.dat");
    files().useWad(u"first.dat"); // mounted already: only becomes current again
    EXPECT_EQ(files().currentWad, u"first.dat");
    EXPECT_EQ(readEntry(u"shared"), "from first");
    EXPECT_EQ(readEntry(u"dup"), "one");
    EXPECT_EQ(readEntry(u"only2"), "2");
    closeFileManager();
    EXPECT_TRUE(logged("FileManager::~FileManager(): 2 opened WAD files."));
}

TEST_F(WadArchiveTest, KeysAreExactStrings) {
    writeArchive("k.dat", {{u"gfx/a.tga", "a"}});
    files().useWad(u"k.dat");
    EXPECT_TRUE(files().exists(u"gfx/a.tga"));
    for (const char16_t* other : {u"gfx/A.tga", u"GFX/a.tga", u"gfx\\a.tga", u"./gfx/a.tga", u"gfx//a.tga"}) {
        EXPECT_FALSE(files().exists(other)) << testUtf8(other);
        EXPECT_FATAL(files().open(other), u"WAD entry " + std::u16string(other) + u" not found.");
        EXPECT_FATAL(files().verifyFile(other), u"File '" + std::u16string(other) + u"' does not exist.");
    }
}

TEST_F(WadArchiveTest, PlainAndScrambledNamesBothLoad) {
    std::string longName(79, 'n');
    std::vector<uint8_t> data = bytesOf("PQR");
    // The offsets point into the data after a three-record directory (8 + 276 = 284).
    writeBytes(
        "names.dat",
        rawArchive(2, 3,
                   {{"plain.txt", 284, 1, 1, false}, {"scrambled.txt", 285, 1, 1, true}, {longName, 286, 1, 1, true}},
                   data));
    files().useWad(u"names.dat");
    EXPECT_EQ(readEntry(u"plain.txt"), "P");
    EXPECT_EQ(readEntry(u"scrambled.txt"), "Q");
    EXPECT_EQ(readEntry(std::u16string(longName.begin(), longName.end())), "R");
}

TEST_F(WadArchiveTest, StoredEntryIsReadRawEvenWhenItLooksLikeZlib) {
    std::vector<uint8_t> deflated(64);
    uLongf length = deflated.size();
    ASSERT_EQ(compress2(deflated.data(), &length, reinterpret_cast<const Bytef*>("hello"), 5, 9), Z_OK);
    std::string raw(deflated.begin(), deflated.begin() + length);
    writeArchive("raw.dat", {{u"z", raw}});
    files().useWad(u"raw.dat");
    EXPECT_EQ(readEntry(u"z"), raw);
}

TEST_F(WadArchiveTest, BrokenCompressedEntriesAreDamagedArchivesWhenOpened) {
    std::vector<uint8_t> deflated(64);
    uLongf length = deflated.size();
    ASSERT_EQ(compress2(deflated.data(), &length, reinterpret_cast<const Bytef*>("hello"), 5, 9), Z_OK);
    deflated.resize(length);
    std::vector<uint8_t> garbage(length, 0x55);
    std::vector<uint8_t> data = deflated;
    data.insert(data.end(), garbage.begin(), garbage.end());
    const uint32_t base = 8 + 92 * 3;
    writeBytes("bad.dat",
               rawArchive(2, 3,
                          {{"short", base, 4, static_cast<uint32_t>(length)},
                           {"long", base, 9, static_cast<uint32_t>(length)},
                           {"garbage", base + static_cast<uint32_t>(length), 5, static_cast<uint32_t>(length)}},
                          data));
    files().useWad(u"bad.dat");
    struct Case {
        const char16_t* name;
        const char* message;
    } cases[] = {
        // Inflating 5 bytes into a 4-byte buffer fails; into a 9-byte one gives the wrong length.
        {u"short", "WAD archive 'bad.dat' is damaged (entry 'short' does not inflate to 4 bytes)."},
        {u"long", "WAD archive 'bad.dat' is damaged (entry 'long' does not inflate to 9 bytes)."},
        {u"garbage", "WAD archive 'bad.dat' is damaged (entry 'garbage' does not inflate to 5 bytes)."},
    };
    for (const Case& c : cases) {
        try {
            files().open(c.name);
            ADD_FAILURE() << testUtf8(c.name);
        } catch (const FatalThrown& fatal) {
            EXPECT_EQ(testUtf8(fatal.report.message), c.message);
            EXPECT_EQ(testUtf8(fatal.report.statement), "");
            EXPECT_EQ(fatal.report.function, "FileManager::openWad");
        }
    }
}

TEST_F(WadArchiveTest, StoredEntryStreamEndsWithTheEntry) {
    writeArchive("s.dat", {{u"first", "0123456789"}, {u"second", "NEXTENTRY"}});
    files().useWad(u"s.dat");
    uint32_t size = 0;
    std::unique_ptr<FileStream> stream = files().open(u"first", &size);
    ASSERT_EQ(size, 10u);
    char buffer[64] = {};
    EXPECT_EQ(stream->read(buffer, 4), 4);
    EXPECT_EQ(stream->read(buffer + 4, 60), 6);
    EXPECT_EQ(std::string(buffer), "0123456789");
    EXPECT_EQ(stream->read(buffer, 60), 0);
    stream->seek(7);
    EXPECT_EQ(stream->read(buffer, 60), 3);
    EXPECT_EQ(std::string(buffer, 3), "789");
    stream->seek(10);
    EXPECT_EQ(stream->read(buffer, 1), 0);
    stream->seek(1000);
    EXPECT_EQ(stream->read(buffer, 1), 0);
}

// Every entry is read from the archive's one open file: streams open at the same time keep
// their own places, and reading entries opens no further archive.
TEST_F(WadArchiveTest, EntryStreamsShareTheMountedArchive) {
    writeArchive("p.dat", {{u"a", "AAAAAAAAAA"}, {u"b", "BBBBBBBBBB"}});
    files().useWad(u"p.dat");
    std::unique_ptr<FileStream> a = files().open(u"a");
    std::unique_ptr<FileStream> b = files().open(u"b");
    std::string got;
    char piece[3] = {};
    for (int round = 0; round < 4; ++round)
        for (FileStream* stream : {a.get(), b.get()}) got.append(piece, static_cast<size_t>(stream->read(piece, 3)));
    EXPECT_EQ(got, "AAABBBAAABBBAAABBBAB");
    b->seek(8);
    EXPECT_EQ(b->read(piece, 3), 2);
    EXPECT_EQ(a->read(piece, 3), 0);
    a.reset();
    b.reset();
    closeFileManager();
    EXPECT_TRUE(logged("FileManager::~FileManager(): 1 opened WAD files."));
}

TEST_F(WadArchiveTest, EntryStreamReadsInPiecesAndNothingAfterItsEnd) {
    std::unique_ptr<uint8_t[]> data(new uint8_t[5]{'a', 'b', 'c', 'd', 'e'});
    WadEntryStream stream(std::move(data), 5);
    char out[8] = {};
    EXPECT_EQ(stream.read(out, 2), 2);
    EXPECT_EQ(stream.read(out + 2, 2), 2);
    EXPECT_EQ(stream.read(out + 4, 2), 1);
    EXPECT_EQ(std::string(out), "abcde");
    EXPECT_EQ(stream.read(out, 2), 0);
    stream.seek(9);
    EXPECT_EQ(stream.read(out, 2), 0);
    stream.seek(-1);
    EXPECT_EQ(stream.read(out, 2), 0);
}

TEST_F(WadArchiveTest, DamagedDirectoryIsRefusedAtMountNamingArchiveAndEntry) {
    const uint32_t base = 8 + 92;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char16_t* message;
    } cases[] = {
        {"truncated header", {2, 0, 0}, u"WAD archive 'd.dat' is damaged (no header in 3 bytes)."},
        {"count beyond the file", rawArchive(2, 1000000, {}),
         u"WAD archive 'd.dat' is damaged (a directory of 1000000 entries does not fit in 8 bytes)."},
        {"count overflowing 32 bits", rawArchive(2, 0x7FFFFFFF, {}),
         u"WAD archive 'd.dat' is damaged (a directory of 2147483647 entries does not fit in 8 bytes)."},
        {"block past the end", rawArchive(2, 1, {{"e1", base, 10, 10}}, bytesOf("12345")),
         u"WAD archive 'd.dat' is damaged (entry 'e1': offset 100, 10 stored bytes, 10 bytes)."},
        {"offset wrapping 32 bits", rawArchive(2, 1, {{"e2", 0xFFFFFFF0u, 32, 32}}, bytesOf("12345")),
         u"WAD archive 'd.dat' is damaged (entry 'e2': offset 4294967280, 32 stored bytes, 32 bytes)."},
        {"huge inflated size", rawArchive(2, 1, {{"e3", base, 0xF0000000u, 5}}, bytesOf("12345")),
         u"WAD archive 'd.dat' is damaged (entry 'e3': offset 100, 5 stored bytes, 4026531840 bytes)."},
    };
    for (Case& c : cases) {
        writeBytes("d.dat", c.bytes);
        FileManager manager(state);
        EXPECT_FATAL(manager.useWad(u"d.dat"), c.message);
    }
}

TEST_F(WadArchiveTest, WriterRefusesNamesThatDoNotFitTheField) {
    std::vector<uint8_t> one = {1};
    WadWriter fits(false);
    fits.addFile(std::u16string(79, u'a'), one.data(), 1);
    EXPECT_NO_THROW(fits.build());

    WadWriter tooLong(false);
    // 40 two-byte characters: 80 UTF-8 bytes, no room for the zero.
    tooLong.addFile(std::u16string(40, u'\u00e9'), one.data(), 1);
    try {
        tooLong.build();
        ADD_FAILURE();
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.statement), "i->second.filename.length()<WADDISKENTRY_FILENAME_BYTESIZE");
    }

    WadWriter nonAscii(false);
    nonAscii.addFile(u"\u00e9t\u00e9.txt", one.data(), 1);
    EXPECT_FATAL(nonAscii.build(), u"WAD entry name '\u00e9t\u00e9.txt' does not start with an ASCII character.");
}

TEST_F(WadArchiveTest, MissingArchiveIsFatalAtMount) {
    try {
        files().useWad(u"missing.dat");
        ADD_FAILURE();
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.message).rfind("Failed to open file 'missing.dat' (errno 2:", 0), 0u)
            << testUtf8(fatal.report.message);
        EXPECT_EQ(fatal.report.function, "FileManager::openDisk");
    }
}

TEST_F(WadArchiveTest, DebugUnlockedMountLogsEveryRecord) {
    writeArchive("log.dat", {{u"big", std::string(4000, 'b')}, {u"s", "s"}}, true);
    state.bDebugUnlocked = true;
    files().useWad(u"log.dat");
    const FileManager::WadEntry& big = files().wadEntries.at(u"big");
    EXPECT_TRUE(logged("FileManager::useWad(): log.dat WAD contents: big @ 192 (" + std::to_string(big.storedSize) +
                       "/4000 bytes) COMPRESSED"));
    EXPECT_TRUE(logged("FileManager::useWad(): log.dat WAD contents: s @ " +
                       std::to_string(files().wadEntries.at(u"s").offset) + " (1/1 bytes) OK"));
}

} // namespace
