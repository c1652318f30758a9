// Images in memory: TGA/BMP round trips and header checks, JPEG through our own writer and
// the library's error path, halving, the dithers, clear, blit and the memory accounting.
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include <cstring>

#include "FilesFixture.h"
#include "image/MemoryImageFile.h"

namespace {

std::vector<uint8_t> tgaBytes(int16_t width, int16_t height, uint8_t type = 2, uint8_t bpp = 32, uint8_t descriptor = 8,
                              size_t pixelBytes = SIZE_MAX) {
    std::vector<uint8_t> bytes(18, 0);
    bytes[2] = type;
    std::memcpy(&bytes[12], &width, 2);
    std::memcpy(&bytes[14], &height, 2);
    bytes[16] = bpp;
    bytes[17] = descriptor;
    if (pixelBytes == SIZE_MAX) pixelBytes = width > 0 && height > 0 ? size_t(width) * height * 4 : 0;
    bytes.resize(18 + pixelBytes, 0x40);
    return bytes;
}

std::vector<uint8_t> bmpBytes(int32_t width, int32_t height, uint16_t bpp = 24, uint32_t compression = 0,
                              size_t pixelBytes = SIZE_MAX) {
    std::vector<uint8_t> bytes(54, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    uint32_t offset = 54, info = 40;
    std::memcpy(&bytes[10], &offset, 4);
    std::memcpy(&bytes[14], &info, 4);
    std::memcpy(&bytes[18], &width, 4);
    std::memcpy(&bytes[22], &height, 4);
    bytes[26] = 1;
    std::memcpy(&bytes[28], &bpp, 2);
    std::memcpy(&bytes[30], &compression, 4);
    if (pixelBytes == SIZE_MAX) pixelBytes = size_t((width * 3 + 3) & ~3) * (height > 0 ? height : 0);
    bytes.resize(54 + pixelBytes, 0x20);
    return bytes;
}

// A JPEG made straight with the library (for the layouts our writer never makes).
std::vector<uint8_t> libraryJpeg(int width, int height, int components, J_COLOR_SPACE space, bool progressive = false) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * components, 128);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> out(buffer, buffer + size);
    free(buffer);
    return out;
}

// The same file with the size its frame header declares changed (and nothing else).
std::vector<uint8_t> declaringSize(std::vector<uint8_t> bytes, uint16_t width, uint16_t height) {
    for (size_t i = 2; i + 9 <= bytes.size(); ++i)
        if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
            bytes[i + 5] = uint8_t(height >> 8), bytes[i + 6] = uint8_t(height);
            bytes[i + 7] = uint8_t(width >> 8), bytes[i + 8] = uint8_t(width);
            return bytes;
        }
    ADD_FAILURE() << "no frame header";
    return bytes;
}

class MemoryImageFileTest : public FilesFixture {
protected:
    MemoryImageFileTest() {
        files().bUseWad = false;
        state.bDeferLoading = true;
    }

    // A width x height image whose pixel (x, y) is a distinct colour with a distinct alpha.
    static std::unique_ptr<MemoryImageFile> pattern(int32_t width, int32_t height) {
        auto image = std::make_unique<MemoryImageFile>(width, height);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                image->pImageData[y * width + x] = static_cast<uint32_t>((x * 37 + y * 11) << 24 | (x * 5) << 16 |
                                                                         (y * 9) << 8 | ((x + y) * 13 & 0xFF));
        return image;
    }

    std::string fatalText(const std::vector<uint8_t>& bytes, const char16_t* name, std::string* function = nullptr) {
        writeBytes(testUtf8(name), bytes);
        try {
            MemoryImageFile image(0, name);
        } catch (const FatalThrown& fatal) {
            if (function) *function = fatal.report.function;
            return testUtf8(fatal.report.message);
        }
        return "no fatal error";
    }
};

TEST_F(MemoryImageFileTest, TgaRoundTripIsExactAlphaIncluded) {
    auto source = pattern(3, 2);
    ASSERT_TRUE(source->saveTGA(u"out.tga"));
    std::vector<uint8_t> file = readBytes("out.tga");
    ASSERT_EQ(file.size(), 18u + 3 * 2 * 4);
    const uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 32, 8};
    EXPECT_EQ(std::memcmp(file.data(), header, 18), 0);
    // The bottom row is stored first.
    EXPECT_EQ(std::memcmp(file.data() + 18, source->pImageData.get() + 3, 12), 0);

    MemoryImageFile back(0, u"out.tga");
    ASSERT_EQ(back.width, 3);
    ASSERT_EQ(back.height, 2);
    EXPECT_TRUE(back.bHasAlpha);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(back.pImageData[i].argb, source->pImageData[i].argb) << i;
}

TEST_F(MemoryImageFileTest, BmpRoundTripPadsRowsAndReadsOpaque) {
    struct Case {
        int32_t width;
        size_t padding;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 0}, {3000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        auto source = pattern(c.width, 2);
        ASSERT_TRUE(source->saveBMP(u"out.bmp"));
        std::vector<uint8_t> file = readBytes("out.bmp");
        const size_t rowSize = size_t(c.width) * 3 + c.padding;
        ASSERT_EQ(file.size(), 54 + rowSize * 2);
        uint32_t declared = 0;
        std::memcpy(&declared, file.data() + 2, 4);
        EXPECT_EQ(declared, file.size());
        for (size_t p = 0; p < c.padding; ++p) EXPECT_EQ(file[54 + c.width * 3 + p], 0);

        MemoryImageFile back(0, u"out.bmp");
        ASSERT_EQ(back.width, c.width);
        EXPECT_FALSE(back.bHasAlpha);
        for (int32_t i = 0; i < c.width * 2; ++i)
            ASSERT_EQ(back.pImageData[i].argb, source->pImageData[i].argb | 0xFF000000u) << i;
    }
}

TEST_F(MemoryImageFileTest, ReaderIsChosenByTheFirstKnownExtensionInTheName) {
    writeBytes("picture.tga.jpg", tgaBytes(2, 2));
    MemoryImageFile tga(0, u"picture.tga.jpg");
    EXPECT_TRUE(tga.bHasAlpha);
    EXPECT_EQ(tga.width, 2);
    EXPECT_EQ(fatalText(tgaBytes(2, 2), u"x.TGA"), "Unknown image format (x.TGA).");
}

TEST_F(MemoryImageFileTest, TgaChecksRunInOrder) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {tgaBytes(2, 2, 10), "TGA is compressed."},
        {tgaBytes(2, 2, 10, 24, 0x28), "TGA is compressed."},
        {tgaBytes(2, 2, 2, 24), "TGA depth is not 32 bits"},
        {tgaBytes(2, 2, 2, 24, 0x28), "TGA depth is not 32 bits"},
        {tgaBytes(2, 2, 2, 32, 0x28), "TGA is flipped vertically."},
    };
    for (const Case& c : cases) EXPECT_EQ(fatalText(c.bytes, u"t.tga"), c.message);
}

TEST_F(MemoryImageFileTest, DamagedHeadersAreRefusedWithoutReadingPastTheData) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char16_t* name;
        const char* message;
    } cases[] = {
        {std::vector<uint8_t>(17, 0), u"a.tga", "TGA header is truncated."},
        {tgaBytes(-2, 2), u"a.tga", "TGA size -2x2 is not supported."},
        {tgaBytes(2, 0), u"a.tga", "TGA size 2x0 is not supported."},
        {tgaBytes(32767, 32767, 2, 32, 8, 0), u"a.tga", "TGA size 32767x32767 is not supported."},
        {tgaBytes(4, 4, 2, 32, 8, 63), u"a.tga", "TGA pixel data is truncated."},
        {std::vector<uint8_t>(40, 0), u"a.bmp", "BMP header is truncated."},
        {bmpBytes(2, 2, 32), u"a.bmp", "Only 24-bit BMPs are supported."},
        {bmpBytes(2, 2, 24, 1), u"a.bmp", "Only uncompressed BMPs are supported."},
        {bmpBytes(2, -2, 24, 0, 16), u"a.bmp", "BMP size 2x-2 is not supported."},
        {bmpBytes(0x7FFFFFFF, 1, 24, 0, 0), u"a.bmp", "BMP size 2147483647x1 is not supported."},
        {bmpBytes(5, 3, 24, 0, 47), u"a.bmp", "BMP pixel data is truncated."},
    };
    for (const Case& c : cases) EXPECT_EQ(fatalText(c.bytes, c.name), c.message) << testUtf8(c.name);

    // A pixel offset pointing past the file.
    std::vector<uint8_t> far = bmpBytes(1, 1);
    uint32_t offset = 0xFFFFFFF0u;
    std::memcpy(&far[10], &offset, 4);
    EXPECT_EQ(fatalText(far, u"far.bmp"), "BMP pixel data is truncated.");
}

TEST_F(MemoryImageFileTest, JpegWrittenByOurWriterDecodesClose) {
    auto source = std::make_unique<MemoryImageFile>(64, 48);
    for (int32_t y = 0; y < 48; ++y)
        for (int32_t x = 0; x < 64; ++x)
            source->pImageData[y * 64 + x] = 0x12000000u | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | 0x80;
    ASSERT_TRUE(source->saveJPG(90, u"shot.jpg"));

    MemoryImageFile back(0, u"shot.jpg");
    ASSERT_EQ(back.width, 64);
    ASSERT_EQ(back.height, 48);
    EXPECT_FALSE(back.bHasAlpha);
    long totalError = 0;
    for (int i = 0; i < 64 * 48; ++i) {
        uint32_t a = source->pImageData[i].argb, b = back.pImageData[i].argb;
        ASSERT_EQ(b >> 24, 0xFFu);
        for (int shift : {0, 8, 16}) totalError += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    }
    EXPECT_LT(totalError / (64.0 * 48 * 3), 2.0) << "a smooth gradient at quality 90";
    // The top row of the picture is the top row in memory.
    EXPECT_NEAR(int((back.pImageData[0].argb >> 8) & 0xFF), 0, 4);
    EXPECT_NEAR(int((back.pImageData[47 * 64].argb >> 8) & 0xFF), 235, 4);

    MemoryImageFile header(MemoryImageFile::FLAG_HEADER_ONLY, u"shot.jpg");
    EXPECT_EQ(header.width, 64);
    EXPECT_EQ(header.pImageData.get(), nullptr);
}

TEST_F(MemoryImageFileTest, JpegFailuresComeBackFromTheLibraryAsFatalErrors) {
    std::string function;
    EXPECT_EQ(fatalText(libraryJpeg(8, 8, 1, JCS_GRAYSCALE), u"grey.jpg"), "Not implemented.");
    EXPECT_EQ(fatalText(libraryJpeg(8, 8, 4, JCS_CMYK), u"cmyk.jpg"), "Not implemented.");

    std::vector<uint8_t> whole = libraryJpeg(64, 64, 3, JCS_RGB);
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + whole.size() / 2);
    EXPECT_EQ(fatalText(cut, u"cut.jpg", &function), "Should not ever be called.");
    EXPECT_EQ(function, "kb_fill_input_buffer");

    std::string text = fatalText(bytesOf("GIF89a, not a JPEG at all"), u"gif.jpg", &function);
    EXPECT_NE(text.find("Not a JPEG file"), std::string::npos) << text;
    EXPECT_EQ(function, "my_error_exit");
    EXPECT_EQ(fatalText({}, u"empty.jpg", &function), "Should not ever be called.");
}

// A header may declare a picture far larger than its file (the library would decode the
// missing data as if it were there, at a cost of seconds and hundreds of megabytes), or larger
// than any picture of the game: either is refused before anything is decoded, with the reason.
TEST_F(MemoryImageFileTest, JpegsDeclaringMoreThanTheirDataOrTheGameHoldsAreRefusedBeforeDecoding) {
    const std::vector<uint8_t> small = libraryJpeg(16, 16, 3, JCS_RGB, true);
    const std::vector<uint8_t> smallBaseline = libraryJpeg(16, 16, 3, JCS_RGB);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* problem; // the start of the reason (null: taken)
    } cases[] = {
        {"the fuzzer's progressive 8456 x 4096 in a few hundred bytes", declaringSize(small, 8456, 4096),
         "JPEG size 8456x4096 is larger than any picture of the game (4096 a side)."},
        {"a side one past the largest", declaringSize(smallBaseline, 8, 4097),
         "JPEG size 8x4097 is larger than any picture of the game (4096 a side)."},
        {"a progressive 4096 x 4096 in a few hundred bytes", declaringSize(small, 4096, 4096),
         "JPEG of 4096x4096 declares 393216 blocks in its first scan; its "},
        {"a sequential 2048 x 2048 in a few hundred bytes", declaringSize(smallBaseline, 2048, 2048),
         "JPEG of 2048x2048 declares 98304 blocks in its first scan; its "},
        {"the largest side, its data whole", libraryJpeg(4096, 16, 3, JCS_RGB), nullptr},
        {"a small progressive picture", small, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WString problem;
        const bool taken = MemoryImageFile::checkJPG(c.bytes.data(), uint32_t(c.bytes.size()), true, problem);
        EXPECT_EQ(taken, c.problem == nullptr) << testUtf8(problem);
        if (c.problem) {
            EXPECT_EQ(testUtf8(problem).rfind(c.problem, 0), 0u) << testUtf8(problem);
            for (bool headerOnly : {true, false}) {
                MemoryImageFile::DecodedImage decoded;
                EXPECT_FATAL(MemoryImageFile::loadJPG(c.bytes.data(), uint32_t(c.bytes.size()), headerOnly, decoded),
                             problem);
                EXPECT_EQ(decoded.pixels, nullptr);
            }
        } else {
            MemoryImageFile::DecodedImage decoded;
            MemoryImageFile::loadJPG(c.bytes.data(), uint32_t(c.bytes.size()), false, decoded);
            EXPECT_NE(decoded.pixels, nullptr);
        }
    }
}

TEST_F(MemoryImageFileTest, HalvingAveragesTwoByTwoAndDropsTheOddEdge) {
    const int32_t start = residentImageBytes;
    {
        MemoryImageFile image(5, 3);
        for (int i = 0; i < 15; ++i) image.pImageData[i] = 0xFFFFFFFFu;
        image.pImageData[0] = 0x01010101u;
        image.pImageData[1] = 0x02020202u;
        image.pImageData[5] = 0x02020202u;
        image.pImageData[6] = 0x02020202u;
        image.pImageData[2] = 0x10203040u;
        image.pImageData[3] = 0x10203040u;
        image.pImageData[7] = 0x30405060u;
        image.pImageData[8] = 0x30405061u;
        EXPECT_EQ(residentImageBytes, start + 60);
        image.halveSize();
        ASSERT_EQ(image.width, 2);
        ASSERT_EQ(image.height, 1);
        EXPECT_EQ(image.pImageData[0].argb, 0x01010101u);
        EXPECT_EQ(image.pImageData[1].argb, 0x20304050u);
        EXPECT_EQ(residentImageBytes, start + 8);
        EXPECT_TRUE(logged("MemoryImageFile::halveSize(): Halving texture size (original size: 5x3)"));
    }
    EXPECT_EQ(residentImageBytes, start);
}

TEST_F(MemoryImageFileTest, DitherMatchesHandComputedRows) {
    struct Case {
        const char* what;
        bool twelveBits;
        int32_t width, height;
        std::vector<uint8_t> red;  // red byte per pixel in, row by row
        std::vector<uint8_t> want; // red byte per pixel out
    } cases[] = {
        {"one pixel", true, 1, 1, {0x0F}, {0x00}},
        {"row of 0x0F", true, 7, 1, {15, 15, 15, 15, 15, 15, 15}, {0x00, 0x10, 0x10, 0x00, 0x10, 0x10, 0x00}},
        {"2x2 with the carry into the next row", true, 2, 2, {15, 15, 15, 15}, {0x00, 0x10, 0x10, 0x10}},
        // The left-edge slot of the next row collects 5r + 3r + 7r + 3r = 270 for r = 15 and wraps
        // to 14, as the 8-bit error slots have it: the pixel below stays dark.
        {"8-bit wrap at the left edge", true, 2, 2, {0x0F, 0x09, 0x0F, 0x00}, {0x00, 0x00, 0x00, 0x00}},
        {"15-bit row of 0x07", false, 4, 1, {7, 7, 7, 7}, {0x00, 0x08, 0x00, 0x08}},
        {"15-bit one pixel", false, 1, 1, {0x07}, {0x00}},
    };
    for (const Case& c : cases) {
        MemoryImageFile image(c.width, c.height);
        for (size_t i = 0; i < c.red.size(); ++i) image.pImageData[i] = 0x80000000u | uint32_t(c.red[i]) << 16;
        if (c.twelveBits)
            image.ditherDiffusion12bpp();
        else
            image.ditherDiffusion15bpp();
        for (size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_EQ((image.pImageData[i].argb >> 16) & 0xFF, c.want[i]) << c.what << " pixel " << i;
            EXPECT_EQ(image.pImageData[i].argb >> 24, 0x80u) << "alpha is kept";
            EXPECT_EQ(image.pImageData[i].argb & 0xFFFF, 0u);
        }
    }
}

TEST_F(MemoryImageFileTest, ClearAndBlit) {
    MemoryImageFile target(4, 3);
    target.clear(nullptr, false);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(target.pImageData[i].argb, 0u);
    const ImageRect middle{.left = 1, .top = 1, .bottom = 2, .right = 3};
    target.clear(&middle, true);
    EXPECT_EQ(target.pImageData[5].argb, 0x00FFFFFFu);
    EXPECT_EQ(target.pImageData[6].argb, 0x00FFFFFFu);
    EXPECT_EQ(target.pImageData[4].argb, 0u);
    EXPECT_EQ(target.pImageData[7].argb, 0u);

    auto source = pattern(3, 2);
    const ImageRect part{.left = 1, .top = 0, .bottom = 2, .right = 3};
    ImagePoint at{2, 1};
    target.blit(source.get(), &part, &at);
    EXPECT_EQ(target.pImageData[1 * 4 + 2].argb, source->pImageData[1].argb);
    EXPECT_EQ(target.pImageData[2 * 4 + 3].argb, source->pImageData[3 + 2].argb);
    target.blit(source.get(), nullptr, nullptr);
    EXPECT_EQ(target.pImageData[4 + 2].argb, source->pImageData[5].argb);

    const ImageRect tooWide{.left = 0, .top = 0, .bottom = 2, .right = 4};
    try {
        target.blit(source.get(), &tooWide, nullptr);
        ADD_FAILURE();
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.statement),
                  "sourceRect->left>=0 && sourceRect->top>=0 && sourceRect->right<=sourceData->width && "
                  "sourceRect->bottom<=sourceData->height");
        EXPECT_EQ(fatal.report.function, "MemoryImageFile::blit");
    }
    ImagePoint outside{2, 2};
    try {
        target.blit(source.get(), nullptr, &outside);
        ADD_FAILURE();
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.statement),
                  "destPoint->x>=0 && destPoint->y>=0 && destPoint->x+sourceRect->width()<=width && "
                  "destPoint->y+sourceRect->height()<=height");
    }
    const ImageRect outsideClear{.left = 0, .top = 0, .bottom = 4, .right = 4};
    EXPECT_FATAL(target.clear(&outsideClear, true), u"Assertion failed.");
}

TEST_F(MemoryImageFileTest, PurgeCycleAndMemoryAccounting) {
    writeBytes("p.tga", tgaBytes(4, 2));
    const int32_t start = residentImageBytes;
    const int32_t startFiles = loadedFileBytes;
    {
        MemoryImageFile fromFile(0, u"p.tga");
        EXPECT_EQ(residentImageBytes, start + 32);
        EXPECT_EQ(loadedFileBytes, startFiles) << "the raw bytes go as soon as the pixels exist";
        fromFile.onQOVmodeChange(3, 2);
        EXPECT_NE(fromFile.pImageData.get(), nullptr);
        fromFile.onQOVmodeChange(2, 1);
        EXPECT_EQ(fromFile.pImageData.get(), nullptr);
        EXPECT_EQ(residentImageBytes, start);
        fromFile.unpurge();
        EXPECT_EQ(residentImageBytes, start + 32);

        MemoryImageFile inMemory(2, 2);
        inMemory.onQOVmodeChange(2, 1);
        EXPECT_NE(inMemory.pImageData.get(), nullptr) << "images made in memory are never purged";

        MemoryImageFile deferred(MemoryImageFile::FLAG_DEFERRABLE, u"p.tga");
        EXPECT_EQ(deferred.pImageData.get(), nullptr);
        deferred.unpurge();
        EXPECT_EQ(deferred.width, 4);
        EXPECT_EQ(residentImageBytes, start + 32 + 16 + 32);
        deferred.halveSize();
        EXPECT_EQ(residentImageBytes, start + 32 + 16 + 8);
    }
    EXPECT_EQ(residentImageBytes, start);
    EXPECT_EQ(loadedFileBytes, startFiles);
    EXPECT_FATAL(MemoryImageFile(MemoryImageFile::FLAG_DEFERRABLE, u"absent.tga"),
                 u"File absent.tga verification failed (errno 2:No such file or directory, cwd " +
                     std::u16string(temp.path().begin(), temp.path().end()) + u")");
}

} // namespace
