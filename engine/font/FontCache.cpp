// The font cache: rows handed out first-fit from square textures, strings split into
// chained rows, and the whole cache dropped when the device's textures go.
#include "font/FontCache.h"

#include <algorithm>

#include "base/Fatal.h"
#include "base/Format.h"
#include "config/ConfigKeys.h"
#include "font/FontCacheEntry.h"
#include "image/MemoryImageFile.h"
#include "object/EngineMode.h"
#include "render/Texture.h"
#include "render/TextureSizing.h"
#include "render/device/RenderDevice.h"

QOV_RUNTIME_CLASS(FontCache, QovBase, nullptr)

FontCache::FontCache(const WString& name, int32_t rowHeight, bool bWhiteCacheBackground)
    : name(name), rowHeight(rowHeight), bWhiteCacheBackground(bWhiteCacheBackground) {
    const int32_t hq2x = render_device::hq2x();
    textureSize = 256 * hq2x;
    rowMargin = hq2x;
    maxSliceWidth = textureSize - 2 * rowMargin;
    if (MemoryIniFile* config = userConfiguration())
        cacheTTLframes = configInt(*config, u"FontCache", u"cacheTTLframes", 2, 1, kMaxCacheTTLframes);
    // A row filled in this frame must not be handed out again in the same frame: the string
    // being inserted would then take its own first row and link it to itself.
    cacheTTLframes = std::max(cacheTTLframes, 1);
}

FontCache::~FontCache() { clear(); }

void FontCache::clear() {
    entryList.destroyChildren();
    textureList.destroyChildren();
}

FontCacheEntry* FontCache::findText(const WString& text) {
    for (ChildIterator it(&entryList, 0); !it.done; it.advance()) {
        auto* row = static_cast<FontCacheEntry*>(it.current);
        if (row->text == text) {
            FontCacheEntry* _o = row;
            QOV_ASSERT(_o->bPrimaryLine);
            return _o;
        }
    }
    return nullptr;
}

FontCacheEntry* FontCache::allocateRow() {
    const int32_t frame = render_device::frameNumber();
    for (ChildIterator it(&entryList, 0); !it.done; it.advance()) {
        auto* row = static_cast<FontCacheEntry*>(it.current);
        // In 64 bits: the sum of a stored frame number and the time to live cannot wrap.
        if (row->bPrimaryLine && int64_t{frame} >= int64_t{row->lastUsedFrame} + cacheTTLframes) {
            row->release();
            return row;
        }
    }
    return createCacheTexture();
}

FontCacheEntry* FontCache::createCacheTexture() {
    const int32_t rows = rowHeight > 0 ? textureSize / rowHeight : 0;
    const uint32_t flags = TEXTURE_KEEP_SOURCE | (textureSize > 256 ? TEXTURE_LARGE_LIMIT : 0u);
    auto* texture = new Texture(textureSize, textureSize, flags);
    texture->textureName = formatString(u"FontCacheTex%s[%d]", name, textureList.countChildren());
    textureList.addChild(texture);
    MemoryImageFile* image = texture->getSavedSourceData();
    image->clear(nullptr, bWhiteCacheBackground);
    texture->copyImageData(image);

    FontCacheEntry* result = nullptr;
    for (int32_t i = 0; i < rows; ++i) {
        auto* row = new FontCacheEntry(
            texture, rowMargin,
            ImageRect{.left = 0, .top = i * rowHeight, .bottom = (i + 1) * rowHeight, .right = textureSize});
        entryList.addChild(row);
        if (!result) result = row;
    }
    QOV_ASSERT_TEXT(result != nullptr, u"result!=NULL");
    return result;
}

FontCacheEntry* FontCache::insertFromGDI(const uint32_t* pixels, const WString& text, int32_t width, int32_t height) {
    FontCacheEntry* first = nullptr;
    FontCacheEntry* previous = nullptr;
    for (int32_t x = 0; x < width; x += maxSliceWidth) {
        FontCacheEntry* row = allocateRow();
        if (previous) {
            previous->pNext = row;
            row->bPrimaryLine = false;
        } else {
            first = row;
            row->text = text;
        }
        row->fillCacheFromGDI(
            pixels, width, height,
            ImageRect{.left = x, .top = 0, .bottom = height, .right = std::min(x + maxSliceWidth, width)});
        previous = row;
    }
    return first;
}

void FontCache::onQOVmodeChange(int oldMode, int newMode) {
    QovBase::onQOVmodeChange(oldMode, newMode);
    if (oldMode == EngineMode::MODE_PAUSED && newMode == EngineMode::MODE_FROZEN) clear();
}

void FontCache::purge() { clear(); }
