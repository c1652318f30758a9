// Where the pictures of an image lie: one rectangle and pivot adjustment per skin, read from
// the precompiled block in the archives, from the INI text beside a loose image, or made for
// the whole image when the image has no description. Textures cut their skins from it.
#pragma once

#include <cstdint>
#include <vector>

#include "base/WString.h"

class MemoryIniFile;

// The first 20 bytes of the precompiled block (all integers 32-bit little-endian).
struct SkinInfoHeader {
    uint32_t format = 1; // always 1; never checked
    int32_t width = 0;
    int32_t height = 0;
    uint8_t alpha = 0; // 1 when the image has an alpha channel
    int32_t count = 0;
};

// One 24-byte record after the header, in image pixels. A positive origin adjustment draws
// the picture further right (x) or further down (y).
struct SkinRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t originAdjustX = 0;
    int32_t originAdjustY = 0;
};

class SkinDescription {
public:
    static constexpr uint32_t kHeaderBytes = 20;
    static constexpr uint32_t kRectBytes = 24;

    // Reads the description of an image through the installed file manager: the preload
    // block while the archives are in use and the manager is not forced to disk, otherwise
    // the INI text when it exists (read from disk), otherwise one skin for the whole image.
    static SkinDescription read(const WString& imageFileName);

    // Parses a precompiled block. The block is program data but its count must still fit:
    // a count below 0 or more records than the bytes hold is fatal, naming the file, before
    // anything past the header is read.
    static SkinDescription fromPreload(const uint8_t* data, uint32_t size, const WString& fileName);
    // One skin per "Skin %d" section of the text; a missing required key is fatal.
    static SkinDescription fromIni(MemoryIniFile& ini, int32_t width, int32_t height, bool alpha);
    // One skin covering the whole image.
    static SkinDescription wholeImage(int32_t width, int32_t height, bool alpha);

    // The precompiled block's bytes (the archive builder writes them).
    std::vector<uint8_t> toBytes() const;

    SkinInfoHeader header;
    std::vector<SkinRect> rects;
};
