// The player's compressed data files: round trip, every rejection the loader must make, the
// zero-filled header and atomic saves that leave the old file intact.
#include <sys/resource.h>

#include <csignal>
#include <cstring>

#include "FilesFixture.h"
#include "files/CompressedDataFile.h"
#include "io/MD5.h"

namespace {

class CompressedDataFileTest : public FilesFixture {
protected:
    CompressedDataFileTest() {
        for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(i * 7 + (i >> 3));
    }
    std::u16string folder() const { return std::u16string(temp.path().begin(), temp.path().end()); }
    bool save(const std::u16string& name = u"RaxVesperil.hst", const std::u16string& tag = u"5.05zvd") {
        return files().saveCompressedFile(record.data(), static_cast<uint32_t>(record.size()), folder(), name, tag);
    }
    bool load(std::vector<uint8_t>& out, const std::u16string& name = u"RaxVesperil.hst",
              const std::u16string& tag = u"5.05zvd") {
        return files().loadCompressedFile(out.data(), static_cast<uint32_t>(out.size()), folder(), name, tag);
    }
    std::vector<uint8_t> record = std::vector<uint8_t>(600);
};

TEST_F(CompressedDataFileTest, SavedRecordLoadsBackByteForByte) {
    ASSERT_TRUE(save());
    std::vector<uint8_t> loaded(record.size());
    EXPECT_TRUE(load(loaded));
    EXPECT_EQ(loaded, record);

    std::vector<uint8_t> file = readBytes(temp.file("RaxVesperil.hst"));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(file.data())), "RaxVesperil");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(file.data() + 32)), "5.05zvd");
    uint32_t size = 0;
    std::memcpy(&size, file.data() + 64, 4);
    EXPECT_EQ(size, record.size());
}

TEST_F(CompressedDataFileTest, HeaderFieldsAreZeroFilledAndFilesReproducible) {
    ASSERT_TRUE(save());
    std::vector<uint8_t> first = readBytes(temp.file("RaxVesperil.hst"));
    for (size_t i = std::strlen("RaxVesperil"); i < 32; ++i) EXPECT_EQ(first[i], 0) << i;
    for (size_t i = 32 + std::strlen("5.05zvd"); i < 48; ++i) EXPECT_EQ(first[i], 0) << i;
    ASSERT_TRUE(save());
    EXPECT_EQ(readBytes(temp.file("RaxVesperil.hst")), first);
}

TEST_F(CompressedDataFileTest, SizeZeroTouchesNoDisk) {
    std::vector<uint8_t> nothing;
    EXPECT_TRUE(files().saveCompressedFile(record.data(), 0, folder(), u"zero.hst", u"5.05zvd"));
    EXPECT_FALSE(std::ifstream(temp.file("zero.hst")).good());
    EXPECT_TRUE(files().loadCompressedFile(nothing.data(), 0, u"/nonexistent/folder", u"zero.hst", u"5.05zvd"));
}

TEST_F(CompressedDataFileTest, FileOfAnotherNameOrTagIsRefused) {
    ASSERT_TRUE(save());
    std::vector<uint8_t> loaded(record.size(), 0xEE);
    const std::vector<uint8_t> untouched = loaded;
    EXPECT_FALSE(load(loaded, u"RaxVesperil.hst", u"5.04zvd"));
    writeBytes(temp.file("copy.hst"), readBytes(temp.file("RaxVesperil.hst")));
    EXPECT_FALSE(load(loaded, u"copy.hst"));
    EXPECT_FALSE(load(loaded, u"missing.hst"));
    EXPECT_EQ(loaded, untouched);
    EXPECT_NE(compressedFileOwnership(u"a", u"5.05zvd"), compressedFileOwnership(u"b", u"5.05zvd"));
    EXPECT_NE(compressedFileOwnership(u"a", u"5.05zvd"), compressedFileOwnership(u"a", u"5.04zvd"));
}

TEST_F(CompressedDataFileTest, OnlyBytesFromTheDigestOnMatter) {
    ASSERT_TRUE(save());
    const std::vector<uint8_t> original = readBytes(temp.file("RaxVesperil.hst"));
    std::vector<uint8_t> loaded(record.size());
    for (size_t offset = 0; offset < original.size(); ++offset) {
        std::vector<uint8_t> damaged = original;
        damaged[offset] ^= 0x01;
        writeBytes(temp.file("RaxVesperil.hst"), damaged);
        EXPECT_EQ(load(loaded), offset < 48) << "byte " << offset;
    }
}

TEST_F(CompressedDataFileTest, ShortFilesAndOtherSizesAreRefused) {
    ASSERT_TRUE(save());
    const std::vector<uint8_t> original = readBytes(temp.file("RaxVesperil.hst"));
    std::vector<uint8_t> loaded(record.size());
    for (size_t length : {0u, 1u, 48u, 64u, 65u, 67u, 68u}) {
        writeBytes(temp.file("RaxVesperil.hst"), std::vector<uint8_t>(original.begin(), original.begin() + length));
        EXPECT_FALSE(load(loaded)) << length;
    }
    writeBytes(temp.file("RaxVesperil.hst"), original);
    std::vector<uint8_t> otherSize(record.size() + 1);
    EXPECT_FALSE(load(otherSize)) << "the size word must equal the caller's size";
    std::vector<uint8_t> smaller(record.size() - 1);
    EXPECT_FALSE(load(smaller));

    // A correct digest over a size word that disagrees with the stream.
    std::vector<uint8_t> file = encodeCompressedFile(record.data(), 600, u"x.hst", u"5.05zvd");
    uint32_t lie = 601;
    std::memcpy(file.data() + 64, &lie, 4);
    Md5Digest digest = md5Digest(compressedFileOwnership(u"x.hst", u"5.05zvd"), file.data() + 64,
                                 static_cast<int32_t>(file.size() - 64));
    std::memcpy(file.data() + 48, digest.data(), 16);
    std::vector<uint8_t> out601(601);
    EXPECT_FALSE(decodeCompressedFile(file.data(), file.size(), u"x.hst", u"5.05zvd", out601.data(), 601));
}

TEST_F(CompressedDataFileTest, FailedSaveKeepsTheOldFileAndSaysSo) {
    ASSERT_TRUE(save());
    const std::vector<uint8_t> before = readBytes(temp.file("RaxVesperil.hst"));
    record[0] ^= 0xFF;

    // A file-size limit makes every write of the new file fail, even for root.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    tiny.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &tiny);
    bool saved = save();
    setrlimit(RLIMIT_FSIZE, &old);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_FALSE(saved);
    EXPECT_EQ(readBytes(temp.file("RaxVesperil.hst")), before);
    EXPECT_FALSE(logLines.empty());
    EXPECT_EQ(logLines.back().rfind("FileManager::saveCompressedFile(): could not write '", 0), 0u) << logLines.back();

    EXPECT_FALSE(files().saveCompressedFile(record.data(), 600, folder() + u"/no/such/folder", u"x.hst", u"5.05zvd"));
}

TEST_F(CompressedDataFileTest, InterruptedSaveLeavesThePreviousFile) {
    ASSERT_TRUE(save());
    std::vector<uint8_t> previous = record;
    // A save killed between writing its temporary file and the rename leaves that file
    // beside the old one; the old one is what loads.
    record.assign(record.size(), 0x11);
    std::vector<uint8_t> partial = encodeCompressedFile(record.data(), 600, u"RaxVesperil.hst", u"5.05zvd");
    partial.resize(partial.size() / 2);
    writeBytes(temp.file("RaxVesperil.hst.Ab12Cd"), partial);
    std::vector<uint8_t> loaded(600);
    EXPECT_TRUE(load(loaded));
    EXPECT_EQ(loaded, previous);
}

} // namespace
