// Reading and writing skin descriptions in their precompiled and INI forms.
#include "render/SkinDescription.h"

#include <cstring>
#include <memory>

#include "base/Fatal.h"
#include "base/Format.h"
#include "config/MemoryIniFile.h"
#include "files/FileManager.h"
#include "files/ForceDiskScope.h"
#include "files/LoadedFile.h"
#include "image/MemoryImageFile.h"

namespace {

int32_t readInt(const uint8_t* p) {
    uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return static_cast<int32_t>(v);
}

void writeInt(std::vector<uint8_t>& out, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

} // namespace

SkinDescription SkinDescription::read(const WString& imageFileName) {
    FileManager& files = FileManager::installedOrFatal();
    const WString iniName = imageFileName + u".ini";
    const WString preloadName = iniName + u".preload";

    if (files.bUseWad && !files.bForceDisk) {
        LoadedFile preload(0, preloadName);
        return fromPreload(preload.block.data, preload.block.size, preloadName);
    }

    MemoryImageFile image(MemoryImageFile::FLAG_HEADER_ONLY, imageFileName);
    if (!files.exists(iniName)) return wholeImage(image.width, image.height, image.bHasAlpha);

    std::unique_ptr<MemoryIniFile> ini;
    {
        const ForceDiskScope diskOnly(files, true);
        ini = std::make_unique<MemoryIniFile>(iniName);
    }
    return fromIni(*ini, image.width, image.height, image.bHasAlpha);
}

SkinDescription SkinDescription::fromPreload(const uint8_t* data, uint32_t size, const WString& fileName) {
    // The block comes from our own archives, but a short or damaged entry must stop the
    // program with its name instead of reading past the end of the entry.
    if (data == nullptr || size < kHeaderBytes)
        QOV_ERROR(formatString(u"Skin description '%s' is damaged (%u bytes).", fileName, size));
    SkinDescription d;
    d.header.format = static_cast<uint32_t>(readInt(data));
    d.header.width = readInt(data + 4);
    d.header.height = readInt(data + 8);
    d.header.alpha = data[12];
    d.header.count = readInt(data + 16);
    const int64_t needed = int64_t(kHeaderBytes) + int64_t(kRectBytes) * d.header.count;
    if (d.header.count < 0 || needed > int64_t(size))
        QOV_ERROR(
            formatString(u"Skin description '%s' is damaged (%d skins in %u bytes).", fileName, d.header.count, size));
    d.rects.resize(static_cast<size_t>(d.header.count));
    for (int32_t i = 0; i < d.header.count; ++i) {
        const uint8_t* p = data + kHeaderBytes + size_t(kRectBytes) * size_t(i);
        SkinRect& r = d.rects[size_t(i)];
        r.left = readInt(p);
        r.top = readInt(p + 4);
        r.width = readInt(p + 8);
        r.height = readInt(p + 12);
        r.originAdjustX = readInt(p + 16);
        r.originAdjustY = readInt(p + 20);
    }
    return d;
}

SkinDescription SkinDescription::fromIni(MemoryIniFile& ini, int32_t width, int32_t height, bool alpha) {
    SkinDescription d;
    d.header.width = width;
    d.header.height = height;
    d.header.alpha = alpha ? 1 : 0;
    // Every section is taken for a skin; asking for a section creates it, so the count is
    // fixed before the first lookup.
    d.header.count = static_cast<int32_t>(ini.sections.size());
    d.rects.reserve(ini.sections.size());
    for (int32_t i = 0; i < d.header.count; ++i) {
        const WString section = formatString(u"Skin %d", i);
        SkinRect r;
        r.left = ini.getInt(section, u"left");
        r.top = ini.getInt(section, u"top");
        r.width = ini.getInt(section, u"width");
        r.height = ini.getInt(section, u"height");
        if (ini.hasKey(section, u"origin_adjust_x")) r.originAdjustX = ini.getInt(section, u"origin_adjust_x");
        if (ini.hasKey(section, u"origin_adjust_y")) r.originAdjustY = ini.getInt(section, u"origin_adjust_y");
        d.rects.push_back(r);
    }
    return d;
}

SkinDescription SkinDescription::wholeImage(int32_t width, int32_t height, bool alpha) {
    SkinDescription d;
    d.header.width = width;
    d.header.height = height;
    d.header.alpha = alpha ? 1 : 0;
    d.header.count = 1;
    d.rects.push_back(SkinRect{0, 0, width, height, 0, 0});
    return d;
}

std::vector<uint8_t> SkinDescription::toBytes() const {
    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + kRectBytes * rects.size());
    writeInt(out, static_cast<int32_t>(header.format));
    writeInt(out, header.width);
    writeInt(out, header.height);
    out.push_back(header.alpha);
    out.insert(out.end(), 3, 0);
    writeInt(out, static_cast<int32_t>(rects.size()));
    for (const SkinRect& r : rects) {
        writeInt(out, r.left);
        writeInt(out, r.top);
        writeInt(out, r.width);
        writeInt(out, r.height);
        writeInt(out, r.originAdjustX);
        writeInt(out, r.originAdjustY);
    }
    return out;
}
