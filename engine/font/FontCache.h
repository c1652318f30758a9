// Rendered strings kept in textures cut into rows one text line high, so that a font draws a
// whole string as one quad per row. Rows are handed out first-fit and reused once their
// string has not been drawn for cacheTTLframes frames; device loss empties the cache. The
// textures of a bitmap font's cache keep their image (rows are assembled there from the glyph
// pages); an outline font's rows are made whole from its coverage bitmaps, so its textures
// live on the card only.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/WString.h"
#include "object/QovBase.h"

class FontCacheEntry;
class FontQuad;

class FontCache : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // What fills the rows: a bitmap font's glyph pages (insertFromFontQuad) or an outline
    // font's coverage bitmaps (insertFromGDI).
    enum class RowSource { BitmapFont, OutlineFont };

    // rowHeight in texture pixels; new textures are cleared to transparent white or black.
    FontCache(const WString& name, int32_t rowHeight, bool bWhiteCacheBackground,
              RowSource source = RowSource::BitmapFont);
    ~FontCache() override;

    // The first row of the cached string, or null. Found by hash, not by walking the rows.
    FontCacheEntry* findText(const WString& text);
    // Copies a bitmap font's string glyph by glyph into as many rows as it needs, chained;
    // returns the first row.
    FontCacheEntry* insertFromFontQuad(FontQuad* font, const WString& text);
    // Copies a white-on-black coverage bitmap (width x height device pixels, rows top first)
    // into as many rows as its width needs, chained; returns the first row. Outline caches only.
    FontCacheEntry* insertFromGDI(const uint32_t* pixels, const WString& text, int32_t width, int32_t height);
    // A released row ready to be filled: the first reusable one, else the first of a new texture.
    FontCacheEntry* allocateRow();
    // Adds a texture with its rows; returns its first row.
    FontCacheEntry* createCacheTexture();

    // Device loss (paused -> frozen) and purge drop every row and texture.
    void onQOVmodeChange(int oldMode, int newMode) override;
    void purge() override;

    int32_t textureSize = 256;
    int32_t rowMargin = 1;
    int32_t maxSliceWidth = 254;
    WString name;
    int32_t rowHeight = 0;
    bool bWhiteCacheBackground = false;
    RowSource rowSource = RowSource::BitmapFont;
    // [FontCache] cacheTTLframes, 1 to kMaxCacheTTLframes (about half an hour of frames).
    static constexpr int32_t kMaxCacheTTLframes = 100000;
    int32_t cacheTTLframes = 2;
    QovBase textureList; // children: the cache textures, oldest first
    QovBase entryList;   // children: the rows, in creation order

private:
    void clear();
    // The colour of a new texture's pixels and of a row's pixels without ink.
    uint32_t background() const { return bWhiteCacheBackground ? 0x00FFFFFFu : 0u; }
    // The rows' strings are indexed as they are stored and forgotten as their rows are freed.
    void setRowText(FontCacheEntry* row, const WString& text);
    void forgetRowText(FontCacheEntry* row);
    // A row to fill for the string being inserted, linked after the previous one.
    FontCacheEntry* takeRow(FontCacheEntry* previous, const WString& text);

    std::unordered_map<WString, FontCacheEntry*> rowsByText_;
    // First rows of strings inserted more than once, other than the one rowsByText_ holds.
    std::unordered_multimap<WString, FontCacheEntry*> duplicateRows_;
    // The rows in creation order, and where the next search for a free row starts in the frame
    // scanFrame_.
    std::vector<FontCacheEntry*> rows_;
    size_t scanFrom_ = 0;
    int32_t scanFrame_ = -1;
    // Where an outline font's row is assembled before it goes to the card.
    std::vector<uint32_t> rowPixels_;
};
