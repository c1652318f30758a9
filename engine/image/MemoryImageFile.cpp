// Images in memory: the TGA, BMP and JPEG readers and writers, halving, clearing, copying and
// the error-diffusion dithers. JPEG coding goes through the IJG library; its errors come back
// by longjmp into the C++ frame that called it and are raised from there, so no C++ exception
// ever crosses the library's C frames.
#include "image/MemoryImageFile.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <jpeglib.h>

#include "base/Fatal.h"
#include "base/LittleEndian.h"
#include "base/Text.h"
#include "files/FileManager.h"
#include "io/File.h"
#include "object/EngineMode.h"

namespace {

void putU16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void putBmpU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

bool sizeSupported(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= IMAGE_MAX_SIDE && height <= IMAGE_MAX_SIDE &&
           width * height <= IMAGE_MAX_PIXELS;
}

int32_t byteCount(int32_t width, int32_t height) { return width * height * 4; }

static_assert(std::endian::native == std::endian::little, "pixels are stored as the bytes blue, green, red, alpha");

// Pixels that a reader overwrites completely: the storage is not cleared first (UColor's
// constructor would zero every pixel of a large image for nothing).
std::unique_ptr<UColor[]> allocatePixelRows(int32_t width, int32_t height) {
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    return std::unique_ptr<UColor[]>(static_cast<UColor*>(::operator new[](count * sizeof(UColor))));
}

// ---- JPEG glue: everything between setjmp and the library runs with trivial locals only.

struct JpegError {
    jpeg_error_mgr pub;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    const char* function;
    int line;
};

extern "C" {

static void my_error_exit(j_common_ptr cinfo) {
    JpegError* error = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, error->message);
    error->function = "my_error_exit";
    error->line = __LINE__;
    std::longjmp(error->jump, 1);
}

// Warnings (recoverable corruption) are not errors; the library would print them on stderr.
static void jpegQuietMessage(j_common_ptr) {}

static void kb_init_source(j_decompress_ptr) {}

// The whole file is in memory: a request for more means the data ran out.
static boolean kb_fill_input_buffer(j_decompress_ptr cinfo) {
    JpegError* error = reinterpret_cast<JpegError*>(cinfo->err);
    std::snprintf(error->message, sizeof error->message, "%s", "Should not ever be called.");
    error->function = "kb_fill_input_buffer";
    error->line = __LINE__;
    std::longjmp(error->jump, 1);
}

// A skip beyond the data stops at its end; the next read then finds no data left.
static void kb_skip_input_data(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* source = cinfo->src;
    size_t skip =
        static_cast<size_t>(count) < source->bytes_in_buffer ? static_cast<size_t>(count) : source->bytes_in_buffer;
    source->next_input_byte += skip;
    source->bytes_in_buffer -= skip;
}

static void kb_term_source(j_decompress_ptr) {}

} // extern "C"

void setUpJpegError(JpegError& error) {
    jpeg_std_error(&error.pub);
    error.pub.error_exit = my_error_exit;
    error.pub.output_message = jpegQuietMessage;
    error.message[0] = 0;
    error.function = "my_error_exit";
    error.line = 0;
}

// The library's source over a file held whole in memory (none for no data).
jpeg_source_mgr memorySource(const uint8_t* data, uint32_t size) {
    jpeg_source_mgr source{};
    source.next_input_byte = data;
    source.bytes_in_buffer = data ? size : 0;
    source.init_source = kb_init_source;
    source.fill_input_buffer = kb_fill_input_buffer;
    source.skip_input_data = kb_skip_input_data;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = kb_term_source;
    return source;
}

// Creates the decompression object over the memory source and reads the header and the
// output dimensions. False when the library gave up (the message is in the error record).
bool jpegReadHeader(jpeg_decompress_struct* cinfo, JpegError* error, jpeg_source_mgr* source, bool* created) {
    if (setjmp(error->jump)) return false;
    cinfo->err = &error->pub;
    jpeg_create_decompress(cinfo);
    *created = true;
    cinfo->src = source;
    jpeg_read_header(cinfo, TRUE);
    jpeg_calc_output_dimensions(cinfo);
    return true;
}

// No picture the game reads as a JPEG is wider or taller than this: the largest, the world
// map, is 2048 pixels wide in the doubled (hq2x) data. A header may declare any size up to
// 65535 a side, and the library decodes a picture whose data runs short as if the rest were
// there (each missing block as zero), so a file of a few bytes would cost seconds and hundreds
// of megabytes.
constexpr int64_t kMostJpegSide = 4096;

// Why the declared picture is refused before it is decoded (empty: it is not): a size that no
// picture of the game has, a coding the pictures do not use, or more blocks than the file's
// bytes can hold. Every block of the first scan (the DC coefficients, or all of them in a
// sequential picture) costs at least one bit of Huffman code, so a file of `size` bytes holds
// at most 8 x size of them.
WString jpegDeclarationProblem(const jpeg_decompress_struct& cinfo, uint32_t size) {
    const int64_t width = cinfo.image_width, height = cinfo.image_height;
    if (width > kMostJpegSide || height > kMostJpegSide)
        return formatString(u"JPEG size %dx%d is larger than any picture of the game (%d a side).", width, height,
                            kMostJpegSide);
    if (cinfo.arith_code) return u"JPEG with arithmetic coding is not read.";
    if (cinfo.progressive_mode && cinfo.Ss != 0) return u"JPEG's first scan does not hold the DC coefficients.";
    uint64_t blocks = 0;
    for (int i = 0; i < cinfo.comps_in_scan && i < MAX_COMPS_IN_SCAN; ++i)
        if (const jpeg_component_info* component = cinfo.cur_comp_info[i])
            blocks += uint64_t(component->width_in_blocks) * uint64_t(component->height_in_blocks);
    if (blocks > uint64_t(size) * 8)
        return formatString(u"JPEG of %dx%d declares %d blocks in its first scan; its %d bytes hold at most %d.", width,
                            height, int64_t(blocks), int64_t(size), int64_t(size) * 8);
    return WString();
}

// Decodes every scanline straight into the image rows (top row first). With the library's
// BGRA output the samples land as 0xFF000000 | red << 16 | green << 8 | blue without a
// conversion pass; otherwise one RGB row is converted at a time.
bool jpegReadPixels(jpeg_decompress_struct* cinfo, JpegError* error, UColor* pixels, JDIMENSION width) {
    if (setjmp(error->jump)) return false;
#ifdef JCS_ALPHA_EXTENSIONS
    cinfo->out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(cinfo);
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW rows[16];
        JDIMENSION count = cinfo->output_height - cinfo->output_scanline;
        if (count > 16) count = 16;
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = reinterpret_cast<JSAMPROW>(pixels + static_cast<size_t>(cinfo->output_scanline + i) * width);
        if (jpeg_read_scanlines(cinfo, rows, count) == 0) return false;
    }
#else
    jpeg_start_decompress(cinfo);
    JSAMPARRAY row = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                 cinfo->output_width * cinfo->output_components, 1);
    while (cinfo->output_scanline < cinfo->output_height) {
        if (jpeg_read_scanlines(cinfo, row, 1) != 1) return false;
        UColor* target = pixels + static_cast<size_t>(cinfo->output_scanline - 1) * width;
        const JSAMPLE* sample = row[0];
        for (JDIMENSION x = 0; x < width; ++x, sample += 3)
            target[x] = 0xFF000000u | static_cast<uint32_t>(sample[0]) << 16 | static_cast<uint32_t>(sample[1]) << 8 |
                        sample[2];
    }
#endif
    jpeg_finish_decompress(cinfo);
    return true;
}

// Encodes the pixels as RGB rows through a stdio destination.
bool jpegWrite(jpeg_compress_struct* cinfo, JpegError* error, bool* created, FILE* file, const UColor* pixels,
               int32_t width, int32_t height, int32_t quality, uint8_t* row) {
    if (setjmp(error->jump)) return false;
    cinfo->err = &error->pub;
    jpeg_create_compress(cinfo);
    *created = true;
    jpeg_stdio_dest(cinfo, file);
    cinfo->image_width = static_cast<JDIMENSION>(width);
    cinfo->image_height = static_cast<JDIMENSION>(height);
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        const UColor* source = pixels + static_cast<size_t>(cinfo->next_scanline) * width;
        for (int32_t x = 0; x < width; ++x) {
            row[x * 3] = static_cast<uint8_t>(source[x].argb >> 16);
            row[x * 3 + 1] = static_cast<uint8_t>(source[x].argb >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(source[x].argb);
        }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(cinfo, rows, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

[[noreturn]] void raiseJpegError(const JpegError& error) {
    raiseFatal(FatalReport{utf8ToWString(error.message), WString(), error.function, qovFileName(__FILE__), error.line});
}

} // namespace

// ---- Construction and the purge cycle

MemoryImageFile::MemoryImageFile(uint32_t flags, const WString& name)
    : LoadedFile(flags, name), imageName(name), imageFlags(flags) {
    if ((flags & FLAG_DEFERRABLE) && FileManager::installedOrFatal().engineState().bDeferLoading) return;
    unpurge();
}

MemoryImageFile::MemoryImageFile(int32_t width, int32_t height) : LoadedFile(0, WString()) {
    QOV_ASSERT(width >= 0 && height >= 0);
    bHasAlpha = true;
    this->width = width;
    this->height = height;
    pImageData = allocatePixelRows(width, height);
    residentImageBytes += byteCount(width, height);
}

MemoryImageFile::MemoryImageFile(DecodedImage decoded) : LoadedFile(0, WString()) { takePixels(decoded); }

MemoryImageFile::~MemoryImageFile() {
    purge();
    if (imageName.empty() && pImageData) {
        residentImageBytes -= byteCount(width, height);
        freePixels();
    }
}

void MemoryImageFile::freePixels() { pImageData.reset(); }

void MemoryImageFile::takePixels(DecodedImage& decoded) {
    width = decoded.width;
    height = decoded.height;
    bHasAlpha = decoded.bHasAlpha;
    if (decoded.pixels) {
        pImageData = std::move(decoded.pixels);
        residentImageBytes += byteCount(width, height);
    }
}

void MemoryImageFile::purge() {
    if (!pImageData || imageName.empty()) return;
    residentImageBytes -= byteCount(width, height);
    freePixels();
}

void MemoryImageFile::onQOVmodeChange(int oldMode, int newMode) {
    if (oldMode == EngineMode::MODE_PAUSED && newMode == EngineMode::MODE_FROZEN) purge();
}

void MemoryImageFile::unpurge() {
    if (pImageData || imageName.empty()) return;
    load();
    if (imageName.find(u".tga") != WString::npos)
        loadTGA();
    else if (imageName.find(u".bmp") != WString::npos)
        loadBMP();
    else if (imageName.find(u".jpg") != WString::npos)
        loadJPG();
    else
        QOV_ERROR(formatString(u"Unknown image format (%s).", imageName));
    release();
}

void MemoryImageFile::takeCopyOf(const MemoryImageFile& source) {
    if (pImageData || imageName.empty() || !source.pImageData) return;
    DecodedImage copy;
    copy.width = source.width;
    copy.height = source.height;
    copy.bHasAlpha = source.bHasAlpha;
    copy.pixels = allocatePixelRows(source.width, source.height);
    std::memcpy(copy.pixels.get(), source.pImageData.get(), byteCount(source.width, source.height));
    takePixels(copy);
}

void MemoryImageFile::takePixelsOf(MemoryImageFile& source) {
    if (pImageData || imageName.empty() || !source.pImageData) return;
    residentImageBytes -= byteCount(source.width, source.height);
    DecodedImage moved;
    moved.width = source.width;
    moved.height = source.height;
    moved.bHasAlpha = source.bHasAlpha;
    moved.pixels = std::move(source.pImageData);
    takePixels(moved);
}

void MemoryImageFile::loadTGA() {
    DecodedImage decoded;
    loadTGA(block.data, block.size, (imageFlags & FLAG_HEADER_ONLY) != 0, decoded);
    takePixels(decoded);
}

void MemoryImageFile::loadBMP() {
    DecodedImage decoded;
    loadBMP(block.data, block.size, (imageFlags & FLAG_HEADER_ONLY) != 0, decoded);
    takePixels(decoded);
}

void MemoryImageFile::loadJPG() {
    DecodedImage decoded;
    loadJPG(block.data, block.size, (imageFlags & FLAG_HEADER_ONLY) != 0, decoded);
    takePixels(decoded);
}

// ---- Readers

bool MemoryImageFile::checkTGA(const uint8_t* data, uint32_t size, bool withPixels, WString& problem) {
    const uint32_t headerSize = 18;
    if (!data || size < headerSize) return problem = u"TGA header is truncated.", false;
    if (data[2] != 2) return problem = u"TGA is compressed.", false;
    if (data[16] != 32) return problem = u"TGA depth is not 32 bits", false;
    if (data[17] & 0x20) return problem = u"TGA is flipped vertically.", false;
    const int32_t width = static_cast<int16_t>(readLittleEndian16(data + 12));
    const int32_t height = static_cast<int16_t>(readLittleEndian16(data + 14));
    if (!sizeSupported(width, height))
        return problem = formatString(u"TGA size %dx%d is not supported.", width, height), false;
    if (withPixels && headerSize + static_cast<size_t>(width) * 4 * static_cast<size_t>(height) > size)
        return problem = u"TGA pixel data is truncated.", false;
    return true;
}

void MemoryImageFile::loadTGA(const uint8_t* data, uint32_t size, bool headerOnly, DecodedImage& out) {
    const uint32_t headerSize = 18;
    WString problem;
    if (!checkTGA(data, size, !headerOnly, problem)) QOV_ERROR(problem);
    const int32_t width = static_cast<int16_t>(readLittleEndian16(data + 12));
    const int32_t height = static_cast<int16_t>(readLittleEndian16(data + 14));
    out.width = width;
    out.height = height;
    out.bHasAlpha = true;
    if (headerOnly) return;

    const size_t rowBytes = static_cast<size_t>(width) * 4;
    out.pixels = allocatePixelRows(width, height);
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(out.pixels.get() + static_cast<size_t>(height - 1 - y) * width, data + headerSize + rowBytes * y,
                    rowBytes);
}

void MemoryImageFile::loadBMP(const uint8_t* data, uint32_t size, bool headerOnly, DecodedImage& out) {
    // The 14-byte file header and the 40-byte information header.
    const uint32_t headerSize = 54;
    if (!data || size < headerSize) QOV_ERROR(u"BMP header is truncated.");
    if (readLittleEndian16(data + 28) != 24) QOV_ERROR(u"Only 24-bit BMPs are supported.");
    // Compressed and top-down (negative height) files are refused: the rows are read as
    // uncompressed and bottom-up.
    int32_t width = static_cast<int32_t>(readLittleEndian32(data + 18));
    int32_t height = static_cast<int32_t>(readLittleEndian32(data + 22));
    if (readLittleEndian32(data + 30) != 0) QOV_ERROR(u"Only uncompressed BMPs are supported.");
    if (!sizeSupported(width, height)) QOV_ERROR(formatString(u"BMP size %dx%d is not supported.", width, height));
    out.width = width;
    out.height = height;
    out.bHasAlpha = false;
    if (headerOnly) return;

    const uint64_t pixelOffset = readLittleEndian32(data + 10);
    const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
    if (pixelOffset + static_cast<uint64_t>(rowBytes) * height > size) QOV_ERROR(u"BMP pixel data is truncated.");
    out.pixels = allocatePixelRows(width, height);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* source = data + pixelOffset + rowBytes * y;
        UColor* target = out.pixels.get() + static_cast<size_t>(height - 1 - y) * width;
        for (int32_t x = 0; x < width; ++x, source += 3)
            target[x] = 0xFF000000u | static_cast<uint32_t>(source[2]) << 16 | static_cast<uint32_t>(source[1]) << 8 |
                        source[0];
    }
}

bool MemoryImageFile::checkJPG(const uint8_t* data, uint32_t size, bool withPixels, WString& problem) {
    jpeg_decompress_struct cinfo{};
    JpegError error;
    setUpJpegError(error);
    jpeg_source_mgr source = memorySource(data, size);
    bool created = false;
    bool good = jpegReadHeader(&cinfo, &error, &source, &created);
    if (!good) {
        problem = utf8ToWString(error.message);
    } else if (!sizeSupported(cinfo.output_width, cinfo.output_height)) {
        problem = formatString(u"JPEG size %dx%d is not supported.", int64_t(cinfo.output_width),
                               int64_t(cinfo.output_height));
        good = false;
    } else if (problem = jpegDeclarationProblem(cinfo, size); !problem.empty()) {
        good = false;
    } else if (withPixels && (cinfo.output_components != 3 || cinfo.out_color_space != JCS_RGB)) {
        problem = u"Not implemented.";
        good = false;
    }
    if (created) jpeg_destroy_decompress(&cinfo);
    return good;
}

void MemoryImageFile::loadJPG(const uint8_t* data, uint32_t size, bool headerOnly, DecodedImage& out) {
    jpeg_decompress_struct cinfo{};
    JpegError error;
    setUpJpegError(error);
    jpeg_source_mgr source = memorySource(data, size);
    bool created = false;
    auto fail = [&cinfo, &created](const JpegError& error) {
        if (created) jpeg_destroy_decompress(&cinfo);
        raiseJpegError(error);
    };
    if (!jpegReadHeader(&cinfo, &error, &source, &created)) fail(error);

    int64_t width = cinfo.output_width;
    int64_t height = cinfo.output_height;
    int components = cinfo.output_components;
    if (!sizeSupported(width, height)) {
        jpeg_destroy_decompress(&cinfo);
        QOV_ERROR(formatString(u"JPEG size %dx%d is not supported.", width, height));
    }
    // Refused before anything is decoded, with the reason.
    if (const WString problem = jpegDeclarationProblem(cinfo, size); !problem.empty()) {
        jpeg_destroy_decompress(&cinfo);
        QOV_ERROR(problem);
    }
    out.width = static_cast<int32_t>(width);
    out.height = static_cast<int32_t>(height);
    out.bHasAlpha = false;
    if (!headerOnly) {
        if (components != 3 || cinfo.out_color_space != JCS_RGB) {
            // Grey (and any other layout, such as CMYK) is not read.
            jpeg_destroy_decompress(&cinfo);
            QOV_ERROR(u"Not implemented.");
        }
        out.pixels = allocatePixelRows(out.width, out.height);
        if (!jpegReadPixels(&cinfo, &error, out.pixels.get(), static_cast<JDIMENSION>(width))) fail(error);
    }
    jpeg_destroy_decompress(&cinfo);
}

// ---- Writers

bool MemoryImageFile::saveTGA(const WString& name) {
    File file(name, File::MODE_WRITE);
    if (!file.bOpen) return false;
    uint8_t header[18] = {};
    header[2] = 2;
    putU16(header + 12, static_cast<uint32_t>(width));
    putU16(header + 14, static_cast<uint32_t>(height));
    header[16] = 32;
    header[17] = 0x08;
    bool ok = std::fwrite(header, 1, sizeof header, file.fp) == sizeof header;
    for (int32_t y = height - 1; y >= 0 && ok; --y)
        ok = std::fwrite(pImageData.get() + static_cast<size_t>(y) * width, 4, static_cast<size_t>(width), file.fp) ==
             static_cast<size_t>(width);
    return std::fflush(file.fp) == 0 && ok;
}

bool MemoryImageFile::saveBMP(const WString& name) {
    File file(name, File::MODE_WRITE);
    if (!file.bOpen) return false;
    // One row with its padding; sized by the row, so any width fits.
    const size_t rowSize = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
    uint8_t header[54] = {};
    header[0] = 'B';
    header[1] = 'M';
    putBmpU32(header + 2, static_cast<uint32_t>(rowSize * height + 54));
    putBmpU32(header + 10, 54);
    putBmpU32(header + 14, 40);
    putBmpU32(header + 18, static_cast<uint32_t>(width));
    putBmpU32(header + 22, static_cast<uint32_t>(height));
    putU16(header + 26, 1);
    putU16(header + 28, 24);
    bool ok = std::fwrite(header, 1, sizeof header, file.fp) == sizeof header;
    std::vector<uint8_t> row(rowSize, 0);
    for (int32_t y = height - 1; y >= 0 && ok; --y) {
        const UColor* source = pImageData.get() + static_cast<size_t>(y) * width;
        for (int32_t x = 0; x < width; ++x) {
            row[x * 3] = static_cast<uint8_t>(source[x].argb);
            row[x * 3 + 1] = static_cast<uint8_t>(source[x].argb >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(source[x].argb >> 16);
        }
        ok = std::fwrite(row.data(), 1, rowSize, file.fp) == rowSize;
    }
    return std::fflush(file.fp) == 0 && ok;
}

bool MemoryImageFile::saveJPG(int32_t quality, const WString& name) {
    // Through File: a regular file only, never through a link (the crash picture is written
    // into the data folder).
    File file(name, File::MODE_WRITE);
    if (!file.bOpen) return false;
    jpeg_compress_struct cinfo{};
    JpegError error;
    setUpJpegError(error);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3 + 1);
    bool created = false;
    bool ok = jpegWrite(&cinfo, &error, &created, file.fp, pImageData.get(), width, height, quality, row.data());
    if (created) jpeg_destroy_compress(&cinfo);
    const bool flushed = std::fflush(file.fp) == 0;
    if (!ok) raiseJpegError(error);
    return flushed;
}

// ---- Pixel operations

void MemoryImageFile::halveSize() {
    FileManager* files = FileManager::installed();
    logLine(files ? files->engineState().log : LogSink(), QOV_FUNCTION_NAME,
            formatString(u"Halving texture size (original size: %dx%d)", width, height));
    QOV_ASSERT(pImageData);
    int32_t newWidth = width / 2;
    int32_t newHeight = height / 2;
    std::unique_ptr<UColor[]> halved = allocatePixelRows(newWidth, newHeight);
    const uint8_t* old = reinterpret_cast<const uint8_t*>(pImageData.get());
    uint8_t* target = reinterpret_cast<uint8_t*>(halved.get());
    const size_t oldRow = static_cast<size_t>(width) * 4;
    for (int32_t y = 0; y < newHeight; ++y) {
        for (int32_t x = 0; x < newWidth; ++x) {
            const uint8_t* a = old + (2 * y) * oldRow + (2 * x) * 4;
            const uint8_t* c = a + oldRow;
            uint8_t* t = target + (static_cast<size_t>(y) * newWidth + x) * 4;
            for (int i = 0; i < 4; ++i) t[i] = static_cast<uint8_t>((a[i] + a[4 + i] + c[i] + c[4 + i]) >> 2);
        }
    }
    pImageData = std::move(halved);
    residentImageBytes += byteCount(newWidth, newHeight) - byteCount(width, height);
    width = newWidth;
    height = newHeight;
}

void MemoryImageFile::clear(const ImageRect* rect, bool white) {
    const ImageRect whole{.left = 0, .top = 0, .bottom = height, .right = width};
    if (!rect) rect = &whole;
    // The callers keep the rectangle inside; a rectangle outside would write past the pixels.
    QOV_ASSERT_TEXT(rect->left >= 0 && rect->top >= 0 && rect->right <= width && rect->bottom <= height,
                    u"rect->left>=0 && rect->top>=0 && rect->right<=width && rect->bottom<=height");
    const UColor fill = white ? 0x00FFFFFFu : 0u;
    for (int32_t y = rect->top; y < rect->bottom; ++y)
        for (int32_t x = rect->left; x < rect->right; ++x) pImageData[static_cast<size_t>(y) * width + x] = fill;
}

void MemoryImageFile::blit(const MemoryImageFile* sourceData, const ImageRect* sourceRect,
                           const ImagePoint* destPoint) {
    const ImageRect wholeSource{.left = 0, .top = 0, .bottom = sourceData->height, .right = sourceData->width};
    ImagePoint origin;
    if (!sourceRect) sourceRect = &wholeSource;
    if (!destPoint) destPoint = &origin;
    QOV_ASSERT_TEXT(sourceRect->left >= 0 && sourceRect->top >= 0 && sourceRect->right <= sourceData->width &&
                        sourceRect->bottom <= sourceData->height,
                    u"sourceRect->left>=0 && sourceRect->top>=0 && sourceRect->right<=sourceData->width && "
                    u"sourceRect->bottom<=sourceData->height");
    QOV_ASSERT_TEXT(destPoint->x >= 0 && destPoint->y >= 0 && destPoint->x + sourceRect->width() <= width &&
                        destPoint->y + sourceRect->height() <= height,
                    u"destPoint->x>=0 && destPoint->y>=0 && destPoint->x+sourceRect->width()<=width && "
                    u"destPoint->y+sourceRect->height()<=height");
    if (sourceRect->width() <= 0) return;
    for (int32_t i = 0; i < sourceRect->height(); ++i)
        std::memmove(pImageData.get() + static_cast<size_t>(destPoint->y + i) * width + destPoint->x,
                     sourceData->pImageData.get() + static_cast<size_t>(sourceRect->top + i) * sourceData->width +
                         sourceRect->left,
                     static_cast<size_t>(sourceRect->width()) * 4);
}

void MemoryImageFile::ditherDiffusion12bpp() { ditherDiffusion(0xF0); }
void MemoryImageFile::ditherDiffusion15bpp() { ditherDiffusion(0xF8); }

// Floyd-Steinberg weights (7, 3, 5, 1 sixteenths) in unsigned 8-bit error slots, left to
// right on every row. The slots wrap modulo 256 as the design has them: with 12-bit output
// the carry into a row's first pixel can exceed 255 (8r + 7r + 3r for r = 15) and wrap to a
// dark value. No back buffer of 16 bits or fewer exists on this platform, so only tests see it.
void MemoryImageFile::ditherDiffusion(uint8_t mask) {
    if (!pImageData || width <= 0) return;
    const size_t slots = static_cast<size_t>(width) + 2;
    std::vector<uint8_t> rowA(slots * 4, 0);
    std::vector<uint8_t> rowB(slots * 4, 0);
    uint8_t* current = rowA.data();
    uint8_t* next = rowB.data();
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* pixel = reinterpret_cast<uint8_t*>(pImageData.get() + static_cast<size_t>(y) * width);
        for (int32_t x = 0; x < width; ++x, pixel += 4) {
            for (int c = 0; c < 3; ++c) {
                int value = pixel[c] + (current[(x + 1) * 4 + c] >> 4);
                if (value > 255) value = 255;
                pixel[c] = static_cast<uint8_t>(value & mask);
                const int r = value & ~mask & 0xFF;
                current[(x + 2) * 4 + c] = static_cast<uint8_t>(current[(x + 2) * 4 + c] + 7 * r);
                next[x * 4 + c] = static_cast<uint8_t>(next[x * 4 + c] + 3 * r);
                next[(x + 1) * 4 + c] = static_cast<uint8_t>(next[(x + 1) * 4 + c] + 5 * r);
                next[(x + 2) * 4 + c] = static_cast<uint8_t>(next[(x + 2) * 4 + c] + r);
            }
        }
        for (int c = 0; c < 3; ++c)
            next[4 + c] = static_cast<uint8_t>(next[4 + c] + current[(width + 1) * 4 + c] + next[c]);
        std::memset(current, 0, slots * 4);
        std::swap(current, next);
    }
}
