// The ice boss's layout images, read from the plain-art data archive.
#include "bosses/ice/IceLayoutImages.h"

#include <algorithm>

#include "files/FileManager.h"
#include "image/MemoryImageFile.h"
#include "io/File.h"
#include "render/SkinDescription.h"

namespace {

constexpr const char16_t* kDoubledSuffix = u".hq2x";

// The archive that holds the image for the installed file manager, by its plain-art name.
WString layoutArchive() {
    if (FileManager* files = FileManager::installed()) {
        const auto found = files->wadEntries.find(kIceLayoutImage);
        if (found != files->wadEntries.end() && !found->second.wadFile.empty()) {
            WString name = found->second.wadFile;
            const WString suffix = kDoubledSuffix;
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                name.resize(name.size() - suffix.size());
            return name;
        }
    }
    return u"RaxVesperil.dat";
}

bool readEntry(FileManager& files, const WString& name, std::vector<uint8_t>& bytes) {
    if (!files.exists(name)) return false;
    uint32_t size = 0;
    std::unique_ptr<FileStream> stream = files.open(name, &size);
    if (!stream || size == 0) return false;
    bytes.resize(size);
    return stream->read(bytes.data(), static_cast<int32_t>(size)) == static_cast<int32_t>(size);
}

// The installed file manager when it reads both files from the plain-art archive `archive`
// (its directory, read at loading, then serves: no second read of it).
FileManager* installedOnPlainArchive(const WString& archive) {
    FileManager* files = FileManager::installed();
    if (!files) return nullptr;
    for (const WString& name : {WString(kIceLayoutImage), WString(kIceLayoutImage) + u".ini.preload"}) {
        const auto found = files->wadEntries.find(name);
        if (found == files->wadEntries.end() || found->second.wadFile != archive) return nullptr;
    }
    return files;
}

// The skins of the layout image: its pixels cut by its skin description.
std::vector<IceLayoutSkin> decodeIceLayoutSkins(const std::vector<uint8_t>& pixels, const std::vector<uint8_t>& preload,
                                                const WString& image) {
    std::vector<IceLayoutSkin> skins;
    MemoryImageFile::DecodedImage decoded;
    MemoryImageFile::loadTGA(pixels.data(), static_cast<uint32_t>(pixels.size()), false, decoded);
    const SkinDescription description =
        SkinDescription::fromPreload(preload.data(), static_cast<uint32_t>(preload.size()), image);
    for (const SkinRect& r : description.rects) {
        IceLayoutSkin skin;
        // Rectangles reaching outside the image keep only their part inside it.
        const int32_t x0 = std::clamp(r.left, 0, decoded.width), x1 = std::clamp(r.left + r.width, x0, decoded.width);
        const int32_t y0 = std::clamp(r.top, 0, decoded.height), y1 = std::clamp(r.top + r.height, y0, decoded.height);
        skin.width = x1 - x0;
        skin.height = y1 - y0;
        skin.argb.reserve(static_cast<size_t>(skin.width) * static_cast<size_t>(skin.height));
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x)
                skin.argb.push_back(decoded.pixels[static_cast<size_t>(y) * size_t(decoded.width) + size_t(x)].argb);
        skins.push_back(std::move(skin));
    }
    return skins;
}

} // namespace

std::vector<IceLayoutSkin> readIceLayoutSkins(const WString& archive) {
    std::vector<IceLayoutSkin> skins;
    const WString image = kIceLayoutImage;
    std::vector<uint8_t> pixels, preload;
    if (FileManager* installed = installedOnPlainArchive(archive)) {
        if (!readEntry(*installed, image, pixels) || !readEntry(*installed, image + u".ini.preload", preload))
            return skins;
    } else {
        if (!File(archive, File::MODE_READ).bOpen) return skins;
        // A manager of our own on the plain-art archive: the installed one may read the doubled
        // art, and the runs without the loading screen have none.
        FileEngineState state;
        state.log = [](const std::string&, const WString&) {};
        FileManager files(state);
        files.useWad(archive);
        if (!readEntry(files, image, pixels) || !readEntry(files, image + u".ini.preload", preload)) return skins;
    }
    return decodeIceLayoutSkins(pixels, preload, image);
}

const std::vector<IceLayoutSkin>& iceLayoutSkins() {
    static std::vector<IceLayoutSkin> kept;
    if (kept.empty()) kept = readIceLayoutSkins(layoutArchive());
    return kept;
}
