#include "loader/LooseImageCheck.h"

#include <fstream>
#include <iterator>

#include "base/Text.h"
#include "image/MemoryImageFile.h"

namespace {

bool supportedSize(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= IMAGE_MAX_SIDE && height <= IMAGE_MAX_SIDE &&
           width * height <= IMAGE_MAX_PIXELS;
}

bool checkTga(const std::vector<uint8_t>& b, WString& problem) {
    if (b.size() < 18) return problem = u"the header is truncated", false;
    if (b[2] != 2 || b[16] != 32 || (b[17] & 0x20)) return problem = u"not an uncompressed 32-bit image", false;
    const int64_t width = b[12] | b[13] << 8, height = b[14] | b[15] << 8;
    if (!supportedSize(width, height)) return problem = u"unsupported size", false;
    if (18 + size_t(b[0]) + size_t(width * height * 4) > b.size()) return problem = u"the pixels are truncated", false;
    return true;
}

bool checkJpg(const std::vector<uint8_t>& b, WString& problem) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return problem = u"not a JPEG file", false;
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return problem = u"damaged JPEG markers", false;
        const uint8_t marker = b[at + 1];
        const size_t length = size_t(b[at + 2]) << 8 | b[at + 3];
        if (length < 2 || at + 2 + length > b.size()) break;
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            if (length < 8) break;
            const int64_t height = b[at + 5] << 8 | b[at + 6], width = b[at + 7] << 8 | b[at + 8];
            if (b[at + 9] != 3) return problem = u"not a colour JPEG", false;
            if (!supportedSize(width, height)) return problem = u"unsupported size", false;
            return true;
        }
        at += 2 + length;
    }
    return problem = u"the JPEG header is truncated", false;
}

bool endsWith(const WString& text, const WString& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

bool looseImageBytesAreReadable(const WString& name, const std::vector<uint8_t>& bytes, WString& problem) {
    if (endsWith(name, u".tga")) return checkTga(bytes, problem);
    if (endsWith(name, u".jpg")) return checkJpg(bytes, problem);
    problem = u"unknown image format";
    return false;
}

bool looseImageIsReadable(const WString& path, WString& problem) {
    std::ifstream in(wstringToUtf8(path), std::ios::binary);
    if (!in) return problem = u"cannot be read", false;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return looseImageBytesAreReadable(path, bytes, problem);
}
