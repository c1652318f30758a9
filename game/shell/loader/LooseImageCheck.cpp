#include "loader/LooseImageCheck.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "base/Text.h"
#include "image/MemoryImageFile.h"

namespace {

bool endsWith(const WString& text, const WString& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

bool looseImageBytesAreReadable(const WString& name, const std::vector<uint8_t>& bytes, WString& problem) {
    // The readers' own checks, asked without ending the program.
    const auto size = static_cast<uint32_t>(std::min<size_t>(bytes.size(), UINT32_MAX));
    if (endsWith(name, u".tga")) return MemoryImageFile::checkTGA(bytes.data(), size, true, problem);
    if (endsWith(name, u".jpg")) return MemoryImageFile::checkJPG(bytes.data(), size, true, problem);
    problem = u"unknown image format";
    return false;
}

bool looseImageIsReadable(const WString& path, WString& problem) {
    std::ifstream in(wstringToUtf8(path), std::ios::binary);
    if (!in) return problem = u"cannot be read", false;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return looseImageBytesAreReadable(path, bytes, problem);
}
