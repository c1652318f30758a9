// The loading screen's helpers on the generated data set: sound groups, the optional loose
// images beside the program, the glyph pages of a face missing from a code page, and the
// loading screen's progress bar.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include "LoaderFixture.h"
#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "core/Qov.h"
#include "files/WadWriter.h"
#include "image/MemoryImageFile.h"
#include "loader/LooseImageCheck.h"
#include "render/Quad.h"
#include "render/SkinDescription.h"
#include "scene/ProgressBar.h"
#include "scene/Starfield.h"

#include <cmath>

namespace {

void addSound(const WString& name) { Loader::addRes(new Sound(0, 2, u"sfx/pop.ogg"), name); }

std::string loaderTgaBytes(int width, int height) {
    std::string bytes(18, '\0');
    bytes[2] = 2, bytes[12] = char(width), bytes[14] = char(height), bytes[16] = 32, bytes[17] = 8;
    return bytes + std::string(size_t(width * height * 4), '\x7f');
}

} // namespace

TEST_F(LoaderFixture, SoundGroupTakesMembersUpToTheFirstGapAndSetsTheirInterval) {
    addSound(u"tone1");
    addSound(u"tone2");
    addSound(u"tone4");
    static_cast<Sound*>(find(u"tone1"))->minReplayInterval = 2.0;
    Loader::soundGroupRes(u"tones", u"tone", 0.3);
    auto* group = static_cast<SoundGroup*>(find(u"tones"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->sounds.countChildren(), 2);
    EXPECT_DOUBLE_EQ(static_cast<Sound*>(find(u"tone1"))->minReplayInterval, 0.3);
    EXPECT_DOUBLE_EQ(static_cast<Sound*>(find(u"tone4"))->minReplayInterval, 0.0);
    EXPECT_TRUE(logged("Loader::soundGroupRes(): Creating sound group 'tones' (2 sounds)."));
}

TEST_F(LoaderFixture, SoundGroupRefusesAGroupWithoutMembersAndAMemberThatIsNoSound) {
    try {
        Loader::soundGroupRes(u"nones", u"none", 0.1);
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.statement), "i>0");
    }
    Loader::addTextureRes(new Texture(0, u"gfx/coin.tga"), u"picture1");
    EXPECT_FATAL(Loader::soundGroupRes(u"pictures", u"picture", 0.1),
                 u"Sound group 'pictures': resource 'picture1' is not a sound.");
}

// Loose images are found beside the program, not in the current folder; a damaged one is
// skipped with a warning and the numbered series goes on to the first missing number.
TEST_F(LoaderFixture, BrandingImagesComeFromTheProgramFolderAndBadOnesAreSkipped) {
    TempFolder program;
    mkdir(program.file("branding").c_str(), 0700);
    EngineTestEnvironment::writeFile(program.file("channel.tga"), loaderTgaBytes(4, 2));
    MemoryImageFile picture(8, 8);
    ASSERT_TRUE(picture.saveJPG(90, utf8ToWString(program.file("branding/splash1.jpg"))));
    EngineTestEnvironment::writeFile(program.file("branding/splash2.jpg"), "not a picture");
    ASSERT_TRUE(picture.saveJPG(90, utf8ToWString(program.file("branding/splash3.jpg"))));
    ASSERT_TRUE(picture.saveJPG(90, utf8ToWString(program.file("branding/splash5.jpg"))));

    Loader::brandingRes(utf8ToWString(program.path() + "/"));

    auto* channel = dynamic_cast<Texture*>(find(u"channelLogo"));
    ASSERT_NE(channel, nullptr);
    EXPECT_NE(find(u"channelLogo:0"), nullptr);
    EXPECT_NE(find(u"splashLogo1"), nullptr);
    EXPECT_EQ(find(u"splashLogo2"), nullptr);
    EXPECT_NE(find(u"splashLogo3"), nullptr);
    EXPECT_EQ(find(u"splashLogo5"), nullptr);
    EXPECT_EQ(static_cast<Texture*>(find(u"splashLogo1"))->textureFlags & 1u, 1u);
    bool warned = false;
    for (const std::string& line : log())
        warned |= line.find("Warning: skipping '" + program.file("branding/splash2.jpg")) != std::string::npos;
    EXPECT_TRUE(warned);
}

// The check is the readers' own: what they would stop on is refused with their message.
TEST(LooseImageCheck, RefusesWhatTheImageReadersWouldStopOn) {
    const std::string good = loaderTgaBytes(2, 2);
    TempFolder folder;
    MemoryImageFile picture(8, 8);
    ASSERT_TRUE(picture.saveJPG(90, utf8ToWString(folder.file("colour.jpg"))));
    std::string jpeg;
    {
        std::ifstream in(folder.file("colour.jpg"), std::ios::binary);
        jpeg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(jpeg.size(), 100u);
    std::string hugeJpeg = jpeg; // the frame header's height and width set to 20,000
    const size_t frame = hugeJpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    for (size_t i = frame + 5; i < frame + 9; i += 2) hugeJpeg[i] = '\x4E', hugeJpeg[i + 1] = '\x20';
    struct Case {
        const char16_t* name;
        std::string bytes;
        const char* problem; // null: readable
    };
    std::string flipped = good, compressed = good, deep = good;
    flipped[17] = 0x28;
    compressed[2] = 10;
    deep[16] = 24;
    const Case cases[] = {
        {u"a.tga", good, nullptr},
        {u"a.tga", good.substr(0, good.size() - 1), "TGA pixel data is truncated."},
        {u"a.tga", good.substr(0, 10), "TGA header is truncated."},
        {u"a.tga", flipped, "TGA is flipped vertically."},
        {u"a.tga", compressed, "TGA is compressed."},
        {u"a.tga", deep, "TGA depth is not 32 bits"},
        {u"a.tga", std::string("\0\0\2\0\0\0\0\0\0\0\0\0\0\0\0\0\x20\x08", 18), "TGA size 0x0 is not supported."},
        {u"a.jpg", jpeg, nullptr},
        {u"a.jpg", hugeJpeg, "JPEG size 20000x20000 is not supported."},
        {u"a.jpg", jpeg.substr(0, 20), ""}, // the library's own words
        {u"a.jpg", "GIF89a", ""},
        {u"a.bmp", good, "unknown image format"},
    };
    for (const Case& c : cases) {
        WString problem;
        const std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(looseImageBytesAreReadable(c.name, bytes, problem), c.problem == nullptr)
            << testUtf8(c.name) << " " << testUtf8(problem) << " size " << bytes.size();
        if (c.problem && *c.problem) {
            EXPECT_EQ(testUtf8(problem), c.problem);
        }
        if (c.problem) {
            EXPECT_FALSE(problem.empty());
        }
    }
}

// A face without pages in the chosen code page's archive comes from code page 1252 under the
// same names; pages end at the first missing number, extra pages are counted apart; without
// pages in 1252 either it is fatal.
TEST_F(LoaderFixture, FontPagesEndAtAGapAndFallBackToCodePage1252) {
    TempFolder folder;
    const std::string base = folder.file("Alt.dat");
    auto archive = [&](const std::string& suffix, std::initializer_list<const char*> images) {
        WadWriter writer(false);
        const std::string tga = loaderTgaBytes(4, 2);
        const std::vector<uint8_t> preload = SkinDescription::wholeImage(4, 2, true).toBytes();
        for (const char* name : images) {
            writer.addFile(utf8ToWString(name), reinterpret_cast<const uint8_t*>(tga.data()), uint32_t(tga.size()));
            writer.addFile(utf8ToWString(std::string(name) + ".ini.preload"), preload.data(), uint32_t(preload.size()));
        }
        ASSERT_TRUE(writer.write(utf8ToWString(base + suffix)));
    };
    archive("", {});
    archive(".1251", {"gfx/font/1251/font-tiny-1.tga"});
    archive(".1252",
            {"gfx/font/1252/font-small-1.tga", "gfx/font/1252/font-small-2.tga", "gfx/font/1252/font-small-4.tga",
             "gfx/font/1252/extra-font-small-1.tga", "gfx/font/1252/font-tiny-1.tga"});
    host.dataPath = utf8ToWString(base);

    Loader::fontRes(u"altTinyTex", WString(), u"font-tiny", u"1251");
    Loader::fontRes(u"altSmallTex", WString(), u"font-small", u"1251");
    EXPECT_EQ(static_cast<Texture*>(find(u"altTinyTex1"))->fileName, u"gfx/font/1251/font-tiny-1.tga");
    EXPECT_EQ(static_cast<Texture*>(find(u"altSmallTex1"))->fileName, u"gfx/font/1252/font-small-1.tga");
    EXPECT_NE(find(u"altSmallTex2"), nullptr);
    EXPECT_EQ(find(u"altSmallTex4"), nullptr);
    EXPECT_NE(find(u"altSmallTexExtra1"), nullptr);
    EXPECT_EQ(static_cast<Texture*>(find(u"altSmallTex1"))->textureFlags, 14u);
    EXPECT_EQ(static_cast<Texture*>(find(u"altSmallTexExtra1"))->textureFlags, 10u);
    EXPECT_FATAL(Loader::fontRes(u"altOddTex", WString(), u"font-odd", u"1251"),
                 u"Could not find any 8-bit glyphs for font 'font-odd'");
}

TEST_F(LoaderFixture, ProgressBarCutsItsFillToTheFraction) {
    auto* texture = static_cast<Texture*>(find(u"gui-game-progressBar"));
    ASSERT_NE(texture, nullptr);
    const auto* full = static_cast<const Quad*>(texture->skins[1].get());
    struct Case {
        bool vertical;
        float value, stored;
    };
    for (const Case& c : {Case{false, -1.0f, 0.0f}, Case{false, 0.5f, 0.5f}, Case{false, 1.5f, 1.0f},
                          Case{true, 0.5f, 0.5f}, Case{true, 1.0f, 1.0f}}) {
        ProgressBar bar(texture, 0, 1, c.vertical);
        bar.setProgress(c.value);
        EXPECT_FLOAT_EQ(bar.progress, c.stored);
        const auto* quad = static_cast<const Quad*>(bar.fill.pSkin);
        if (c.vertical) {
            EXPECT_FLOAT_EQ(quad->height, full->height * c.stored);
            EXPECT_FLOAT_EQ(quad->width, full->width);
            EXPECT_FLOAT_EQ(quad->v1, full->v1); // the bottom edge stays
        } else {
            EXPECT_FLOAT_EQ(quad->width, full->width * c.stored);
            EXPECT_FLOAT_EQ(quad->u0, full->u0); // the left edge stays
        }
        EXPECT_EQ(bar.pSkin, texture->skins[0].get());
    }
    ProgressBar fillOnly(texture, -1, 1, false);
    EXPECT_EQ(fillOnly.pSkin, nullptr);
}

TEST_F(LoaderFixture, StarfieldEasesItsSpeedAndKeepsItsOffsetWithinOneSprite) {
    Loader::addTextureRes(new Texture(0, u"vesperil-edition/gfx/starfield5-rax.jpg"), u"starfieldRax");
    Loader::addTextureRes(new Texture(1, u"gfx/starfield5-hyperspace.jpg"), u"starfieldHyperspace");
    Loader::addTextureRes(new Texture(0, u"gfx/starfield5-quillet1.jpg"), u"starfieldQuillet1");
    Starfield field(false);
    EXPECT_EQ(field.pSkin, find(u"starfieldRax:0"));
    field.setStyle(0);
    EXPECT_EQ(field.pSkin, find(u"starfieldQuillet1:0"));
    field.setStyle(9);
    EXPECT_EQ(field.pSkin, find(u"starfieldQuillet1:0"));
    Starfield hyper(true);
    hyper.setStyle(0);
    EXPECT_EQ(hyper.pSkin, find(u"starfieldHyperspace:0"));

    field.speed.setTarget(3000.0f, 0.25f);
    field.angle.setValue(-2.0f);
    double t = 0.0;
    for (int frame = 0; frame < 250; ++frame, t += 0.02) {
        field.tick(t, 0.02);
        EXPECT_GE(field.offset.x, 0.0f);
        EXPECT_LE(field.offset.x, field.pSkin->width);
        EXPECT_GE(field.offset.y, 0.0f);
        EXPECT_LE(field.offset.y, field.pSkin->height);
    }
    EXPECT_FLOAT_EQ(field.speed.value, 3000.0f);

    // A sprite scaled to nothing neither hangs the frame nor spoils the offset.
    field.setScale(0.0f, 0.0f, 1.0f);
    field.tick(t, 0.02);
    field.render();
    EXPECT_TRUE(std::isfinite(field.offset.x));
}
