// The engine's one image class: a rectangle of 32-bit pixels (rows top first, each pixel a
// UColor stored blue, green, red, alpha), read from a TGA, BMP or JPEG file or made empty in
// memory, written as TGA, BMP or JPEG, halved, dithered for 16-bit displays and copied in
// rectangles. An image read from a file can drop its pixels (purge) and read them again.
#pragma once

#include <cstdint>
#include <memory>

#include "base/ResidentBytes.h"
#include "base/WString.h"
#include "files/LoadedFile.h"
#include "image/ImageRect.h"
#include "math/UColor.h"

// Bounds for images read from files: no image of the game comes near them, and refusing
// larger sizes keeps a damaged header from asking for a huge allocation.
inline constexpr int32_t IMAGE_MAX_SIDE = 16384;
inline constexpr int64_t IMAGE_MAX_PIXELS = int64_t(1) << 26;

class MemoryImageFile : public LoadedFile {
public:
    enum : uint32_t {
        FLAG_DEFERRABLE = 1,  // wait for the first unpurge while the engine defers loading
        FLAG_HEADER_ONLY = 2, // read only width, height and bHasAlpha
    };

    // An image read from a file (now, or at its first unpurge when deferrable). The reader
    // is chosen by the first of ".tga", ".bmp", ".jpg" found in the name (case counts).
    MemoryImageFile(uint32_t flags, const WString& name);
    // An empty image made in memory (contents undefined, bHasAlpha set); never purged.
    MemoryImageFile(int32_t width, int32_t height);
    struct DecodedImage;
    // An image of pixels a reader decoded elsewhere (a worker thread); never purged.
    explicit MemoryImageFile(DecodedImage decoded);
    ~MemoryImageFile() override;

    // Drops the pixels of an image read from a file.
    void purge() override;
    // Reads and decodes the file when the pixels are not there.
    void unpurge();
    // An image of a file whose pixels are not there takes a copy of `source`'s (the same file
    // decoded elsewhere), so that its next unpurge reads and decodes nothing.
    void takeCopyOf(const MemoryImageFile& source);
    // The same without the copy: the image takes `source`'s pixels, and `source` is left
    // without any (as if purged, with its size kept).
    void takePixelsOf(MemoryImageFile& source);
    // Purges on the engine's step from paused (2) to frozen (1).
    void onQOVmodeChange(int oldMode, int newMode) override;

    // What a reader makes of a file's bytes: the size, the alpha flag and, unless only the
    // header was asked for, the pixels (top row first).
    struct DecodedImage {
        int32_t width = 0;
        int32_t height = 0;
        bool bHasAlpha = false;
        std::unique_ptr<UColor[]> pixels;
    };

    // Decode the raw bytes of the file block into the fields (called by unpurge).
    void loadTGA();
    void loadBMP();
    void loadJPG();
    // The readers on their own. Image files belong to the program's data, so a file they
    // cannot take is fatal; they check every header field before use and never read outside
    // the size bytes at data.
    static void loadTGA(const uint8_t* data, uint32_t size, bool headerOnly, DecodedImage& out);
    static void loadBMP(const uint8_t* data, uint32_t size, bool headerOnly, DecodedImage& out);
    static void loadJPG(const uint8_t* data, uint32_t size, bool headerOnly, DecodedImage& out);
    // What the readers check before decoding, without ending the program (for images that are
    // not the program's own): true when the reader would take the bytes (with its pixels:
    // complete), otherwise false with the message it would stop with.
    static bool checkTGA(const uint8_t* data, uint32_t size, bool withPixels, WString& problem);
    static bool checkJPG(const uint8_t* data, uint32_t size, bool withPixels, WString& problem);

    // Writers; each writes nothing when the file cannot be created and returns false then.
    bool saveTGA(const WString& name);
    bool saveBMP(const WString& name);
    bool saveJPG(int32_t quality, const WString& name);

    // Halves both sides (an odd last column or row is dropped), averaging 2 x 2 blocks.
    void halveSize();
    // Fills the rectangle (null: the whole image) with 0x00FFFFFF when white, else 0.
    void clear(const ImageRect* rect, bool white);
    // Copies the source rectangle (null: the whole source) to the point (null: 0,0).
    void blit(const MemoryImageFile* sourceData, const ImageRect* sourceRect, const ImagePoint* destPoint);
    // Error diffusion down to 4 (12bpp) or 5 (15bpp) bits per colour channel; alpha stays.
    void ditherDiffusion12bpp();
    void ditherDiffusion15bpp();

    bool bHasAlpha = false;
    int32_t width = 0;
    int32_t height = 0;
    std::unique_ptr<UColor[]> pImageData; // width x height pixels, rows top first; null while purged
    WString imageName;
    uint32_t imageFlags = 0;

private:
    void takePixels(DecodedImage& decoded);
    void freePixels();
    void ditherDiffusion(uint8_t mask);
};
