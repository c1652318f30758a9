// The font cache: rows handed out first-fit from square textures, strings split into
// chained rows, and the whole cache dropped when the device's textures go.
#include "font/FontCache.h"

#include <algorithm>

#include "base/Fatal.h"
#include "base/Format.h"
#include "base/Log.h"
#include "config/ConfigKeys.h"
#include "font/FontCacheEntry.h"
#include "image/MemoryImageFile.h"
#include "object/EngineMode.h"
#include "render/Texture.h"
#include "render/TextureSizing.h"
#include "render/device/RenderDevice.h"

QOV_RUNTIME_CLASS(FontCache, QovBase, nullptr)

FontCache::FontCache(const WString& name, int32_t rowHeight, bool bWhiteCacheBackground, RowSource source)
    : name(name), rowHeight(rowHeight), bWhiteCacheBackground(bWhiteCacheBackground), rowSource(source) {
    const int32_t hq2x = render_device::hq2x();
    textureSize = 256 * hq2x;
    rowMargin = hq2x;
    maxSliceWidth = textureSize - 2 * rowMargin;
    // At least 1: a row filled in this frame must not be handed out again in the same frame
    // (the string being inserted would take its own first row and link it to itself, and rows
    // are uploaded without waiting for the frame's draws on that promise).
    if (MemoryIniFile* config = userConfiguration())
        cacheTTLframes = configInt(*config, u"FontCache", u"cacheTTLframes", 2, 1, kMaxCacheTTLframes);
}

FontCache::~FontCache() { clear(); }

void FontCache::clear() {
    rowsByText_.clear();
    duplicateRows_.clear();
    rows_.clear();
    scanFrom_ = 0;
    entryList.destroyChildren();
    textureList.destroyChildren();
}

FontCacheEntry* FontCache::findText(const WString& text) {
    auto found = rowsByText_.find(text);
    if (found == rowsByText_.end()) return nullptr;
    FontCacheEntry* _o = found->second;
    // clang-format off
    QOV_ASSERT(_o->bPrimaryLine);
    // clang-format on
    return _o;
}

void FontCache::setRowText(FontCacheEntry* row, const WString& text) {
    row->text = text;
    // The fonts look a string up before they insert it, so a string has one first row; the
    // oldest one wins should a caller insert a string twice, and the others wait their turn.
    if (!rowsByText_.emplace(text, row).second) duplicateRows_.emplace(text, row);
}

void FontCache::forgetRowText(FontCacheEntry* row) {
    if (row->text.empty()) return;
    auto [first, last] = duplicateRows_.equal_range(row->text);
    auto found = rowsByText_.find(row->text);
    if (found == rowsByText_.end() || found->second != row) {
        // A waiting duplicate leaves the queue.
        for (auto it = first; it != last; ++it)
            if (it->second == row) {
                duplicateRows_.erase(it);
                break;
            }
        return;
    }
    rowsByText_.erase(found);
    // The oldest other first row with the same string (inserted twice) takes its place.
    auto oldest = last;
    for (auto it = first; it != last; ++it)
        if (oldest == last || it->second->creationIndex < oldest->second->creationIndex) oldest = it;
    if (oldest != last) {
        rowsByText_.emplace(oldest->first, oldest->second);
        duplicateRows_.erase(oldest);
    }
}

FontCacheEntry* FontCache::takeRow(FontCacheEntry* previous, const WString& text) {
    FontCacheEntry* row = allocateRow();
    if (previous) {
        previous->pNext = row;
        row->bPrimaryLine = false;
    } else {
        setRowText(row, text);
    }
    return row;
}

FontCacheEntry* FontCache::allocateRow() {
    const int32_t frame = render_device::frameNumber();
    // First fit in creation order. Within one frame a row found unfit stays unfit (its last
    // use only moves on, and the time to live is fixed) unless it is freed as part of a chain
    // handed out again; so each walk starts where the last one of the frame stopped, or at the
    // earliest row freed since, and strings inserted in one frame do not walk the whole cache.
    if (frame != scanFrame_) {
        scanFrame_ = frame;
        scanFrom_ = 0;
    }
    for (size_t i = scanFrom_; i < rows_.size(); ++i) {
        FontCacheEntry* row = rows_[i];
        if (row->bDeleted || row->bDisabled) continue;
        // In 64 bits: the sum of a stored frame number and the time to live cannot wrap.
        if (row->bPrimaryLine && int64_t{frame} >= int64_t{row->lastUsedFrame} + cacheTTLframes) {
            scanFrom_ = i;
            for (FontCacheEntry* next = row->pNext; next; next = next->pNext)
                scanFrom_ = std::min(scanFrom_, next->creationIndex);
            forgetRowText(row);
            row->release();
            return row;
        }
    }
    scanFrom_ = rows_.size();
    return createCacheTexture();
}

FontCacheEntry* FontCache::createCacheTexture() {
    const int32_t rows = rowHeight > 0 ? textureSize / rowHeight : 0;
    const bool keepsImage = rowSource == RowSource::BitmapFont;
    const uint32_t flags = (keepsImage ? TEXTURE_KEEP_SOURCE : 0u) | (textureSize > 256 ? TEXTURE_LARGE_LIMIT : 0u);
    auto* texture = new Texture(textureSize, textureSize, flags);
    texture->textureName = formatString(u"FontCacheTex%s[%d]", name, textureList.countChildren());
    textureList.addChild(texture);
    if (keepsImage) {
        MemoryImageFile* image = texture->getSavedSourceData();
        image->clear(nullptr, bWhiteCacheBackground);
        texture->copyImageData(image);
    } else {
        const std::vector<uint32_t> clear(size_t(textureSize) * size_t(textureSize), background());
        texture->copyPixels(clear.data(), textureSize,
                            ImageRect{.left = 0, .top = 0, .bottom = textureSize, .right = textureSize});
    }

    FontCacheEntry* result = nullptr;
    for (int32_t i = 0; i < rows; ++i) {
        auto* row = new FontCacheEntry(
            texture, rowMargin,
            ImageRect{.left = 0, .top = i * rowHeight, .bottom = (i + 1) * rowHeight, .right = textureSize});
        entryList.addChild(row);
        row->creationIndex = rows_.size();
        rows_.push_back(row);
        if (!result) result = row;
    }
    QOV_ASSERT_TEXT(result != nullptr, u"result!=NULL");
    return result;
}

FontCacheEntry* FontCache::insertFromGDI(const uint32_t* pixels, const WString& text, int32_t width, int32_t height) {
    QOV_ASSERT(rowSource == RowSource::OutlineFont);
    FontCacheEntry* first = nullptr;
    FontCacheEntry* previous = nullptr;
    for (int32_t x = 0; x < width; x += maxSliceWidth) {
        FontCacheEntry* row = takeRow(previous, text);
        if (!first) first = row;
        row->fillCacheFromGDI(
            pixels, width, height,
            ImageRect{.left = x, .top = 0, .bottom = height, .right = std::min(x + maxSliceWidth, width)}, background(),
            rowPixels_);
        previous = row;
    }
    return first;
}

FontCacheEntry* FontCache::insertFromFontQuad(FontQuad* font, const WString& text) {
    QOV_ASSERT(rowSource == RowSource::BitmapFont);
    FontCacheEntry* first = nullptr;
    FontCacheEntry* previous = nullptr;
    WString remaining = text;
    while (!remaining.empty()) {
        FontCacheEntry* row = takeRow(previous, text);
        if (!first) first = row;
        const int32_t stored = row->fillCacheFromFontQuad(font, remaining);
        remaining.erase(0, size_t(stored));
        previous = row;
    }
    return first;
}

void FontCache::onQOVmodeChange(int oldMode, int newMode) {
    QovBase::onQOVmodeChange(oldMode, newMode);
    if (oldMode == EngineMode::MODE_PAUSED && newMode == EngineMode::MODE_FROZEN) clear();
}

void FontCache::purge() { clear(); }
