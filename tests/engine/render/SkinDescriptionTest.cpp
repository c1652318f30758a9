// Skin descriptions: the precompiled block with its length check, the INI form with its
// defaults and its fatal case, the whole-image default, and which form is read when.
#include "render/SkinDescription.h"
#include "FilesFixture.h"
#include "config/MemoryIniFile.h"
#include "files/MemoryBlock.h"
#include "files/WadWriter.h"
#include "image/MemoryImageFile.h"

namespace {

SkinDescription twoSkins() {
    SkinDescription d;
    d.header.width = 64;
    d.header.height = 32;
    d.header.alpha = 1;
    d.header.count = 2;
    d.rects = {{0, 0, 15, 16, 4, -3}, {16, 2, 32, 30, 0, 0}};
    return d;
}

MemoryIniFile iniOf(const std::string& text) {
    MemoryBlock block;
    block.allocate(static_cast<uint32_t>(text.size()));
    std::copy(text.begin(), text.end(), block.data);
    return MemoryIniFile(block);
}

TEST(SkinDescriptionTest, PreloadBlockRoundTripsWithItsByteLayout) {
    const std::vector<uint8_t> bytes = twoSkins().toBytes();
    ASSERT_EQ(bytes.size(), 20u + 2 * 24u);
    EXPECT_EQ(bytes[0], 1);           // format word
    EXPECT_EQ(bytes[4], 64);          // width
    EXPECT_EQ(bytes[12], 1);          // alpha byte
    EXPECT_EQ(bytes[16], 2);          // count
    EXPECT_EQ(bytes[20 + 24 + 4], 2); // second record's top

    const SkinDescription d = SkinDescription::fromPreload(bytes.data(), uint32_t(bytes.size()), u"a.tga.ini.preload");
    EXPECT_EQ(d.header.width, 64);
    EXPECT_EQ(d.header.height, 32);
    EXPECT_EQ(d.header.alpha, 1);
    ASSERT_EQ(d.rects.size(), 2u);
    EXPECT_EQ(d.rects[0].originAdjustX, 4);
    EXPECT_EQ(d.rects[0].originAdjustY, -3);
    EXPECT_EQ(d.rects[1].left, 16);
    EXPECT_EQ(d.rects[1].height, 30);
}

TEST(SkinDescriptionTest, ShortOrDamagedPreloadBlockIsFatalNamingTheFile) {
    std::vector<uint8_t> bytes = twoSkins().toBytes();
    const WString name = u"gfx/ship.tga.ini.preload";
    // One byte short of the second record.
    EXPECT_FATAL(SkinDescription::fromPreload(bytes.data(), uint32_t(bytes.size() - 1), name),
                 u"Skin description 'gfx/ship.tga.ini.preload' is damaged (2 skins in 67 bytes).");
    // Shorter than the header.
    EXPECT_FATAL(SkinDescription::fromPreload(bytes.data(), 19, name),
                 u"Skin description 'gfx/ship.tga.ini.preload' is damaged (19 bytes).");
    // A negative count, and a count whose byte size overflows 32 bits.
    for (uint8_t top : {uint8_t(0xFF), uint8_t(0x0B)}) {
        bytes[16] = 0xFF;
        bytes[17] = 0xFF;
        bytes[18] = 0xFF;
        bytes[19] = top;
        EXPECT_THROW(SkinDescription::fromPreload(bytes.data(), uint32_t(bytes.size()), name), FatalThrown);
    }
    // Extra bytes after the records are tolerated; zero skins are allowed.
    bytes = twoSkins().toBytes();
    bytes.push_back(0);
    EXPECT_EQ(SkinDescription::fromPreload(bytes.data(), uint32_t(bytes.size()), name).rects.size(), 2u);
    bytes[16] = 0;
    EXPECT_TRUE(SkinDescription::fromPreload(bytes.data(), uint32_t(bytes.size()), name).rects.empty());
}

TEST(SkinDescriptionTest, IniSectionsGiveSkinsWithDefaultAdjustments) {
    MemoryIniFile ini = iniOf("[Skin 0]\nleft=1\ntop=2\nwidth=3\nheight=4\norigin_adjust_y=-5\n"
                              "[Skin 1]\nleft=10\ntop=20\nwidth=30\nheight=40\norigin_adjust_x=7\n");
    const SkinDescription d = SkinDescription::fromIni(ini, 64, 48, false);
    EXPECT_EQ(d.header.count, 2);
    EXPECT_EQ(d.header.alpha, 0);
    ASSERT_EQ(d.rects.size(), 2u);
    EXPECT_EQ(d.rects[0].originAdjustX, 0);
    EXPECT_EQ(d.rects[0].originAdjustY, -5);
    EXPECT_EQ(d.rects[1].left, 10);
    EXPECT_EQ(d.rects[1].originAdjustX, 7);
    EXPECT_EQ(d.rects[1].originAdjustY, 0);
}

TEST(SkinDescriptionTest, IniWithAnotherSectionFailsAtTheMissingSkinSection) {
    MemoryIniFile ini = iniOf("[Skin 0]\nleft=1\ntop=2\nwidth=3\nheight=4\n[Notes]\nx=1\n");
    EXPECT_FATAL(SkinDescription::fromIni(ini, 8, 8, true), u"Key 'left' could not be found in section 'Skin 1'.");
    MemoryIniFile missingKey = iniOf("[Skin 0]\nleft=1\ntop=2\nwidth=3\n");
    EXPECT_FATAL(SkinDescription::fromIni(missingKey, 8, 8, true),
                 u"Key 'height' could not be found in section 'Skin 0'.");
}

class SkinDescriptionFilesTest : public FilesFixture {
protected:
    void writeImage(const char* name, int w, int h) {
        MemoryImageFile image(w, h);
        image.clear(nullptr, true);
        ASSERT_TRUE(image.saveTGA(testWide(name)));
    }
    static WString testWide(const std::string& s) { return WString(s.begin(), s.end()); }
};

TEST_F(SkinDescriptionFilesTest, LooseImageUsesIniTextOrTheWholeImage) {
    files().bUseWad = false;
    writeImage("plain.tga", 64, 32);
    SkinDescription whole = SkinDescription::read(u"plain.tga");
    EXPECT_EQ(whole.header.width, 64);
    EXPECT_EQ(whole.header.alpha, 1);
    ASSERT_EQ(whole.rects.size(), 1u);
    EXPECT_EQ(whole.rects[0].width, 64);
    EXPECT_EQ(whole.rects[0].height, 32);

    writeImage("cut.tga", 64, 32);
    writeText("cut.tga.ini", "[Skin 0]\nleft=0\ntop=0\nwidth=32\nheight=32\n"
                             "[Skin 1]\nleft=32\ntop=0\nwidth=32\nheight=32\n");
    SkinDescription cut = SkinDescription::read(u"cut.tga");
    ASSERT_EQ(cut.rects.size(), 2u);
    EXPECT_EQ(cut.rects[1].left, 32);
    EXPECT_FALSE(files().bForceDisk);
}

TEST_F(SkinDescriptionFilesTest, ArchivesGiveThePreloadEntryEvenWithAnIniOnDisk) {
    writeImage("ship.tga", 64, 32);
    writeText("ship.tga.ini", "[Skin 0]\nleft=0\ntop=0\nwidth=8\nheight=8\n");
    const std::vector<uint8_t> block = twoSkins().toBytes();
    WadWriter writer(false);
    writer.addFile(u"ship.tga.ini.preload", block.data(), uint32_t(block.size()));
    ASSERT_TRUE(writer.write(u"main.dat"));
    files().useWad(u"main.dat");
    EXPECT_EQ(SkinDescription::read(u"ship.tga").rects.size(), 2u);
    // Forced to disk, the INI text beside the image counts.
    files().bForceDisk = true;
    EXPECT_EQ(SkinDescription::read(u"ship.tga").rects.size(), 1u);
    EXPECT_TRUE(files().bForceDisk);
}

} // namespace
