// Rendered strings kept in textures cut into rows one text line high, so that a font draws a
// whole string as one quad per row. Rows are handed out first-fit and reused once their
// string has not been drawn for cacheTTLframes frames; device loss empties the cache.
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

    // rowHeight in texture pixels; new textures are cleared to transparent white or black.
    FontCache(const WString& name, int32_t rowHeight, bool bWhiteCacheBackground);
    ~FontCache() override;

    // The first row of the cached string, or null. Found by hash, not by walking the rows.
    FontCacheEntry* findText(const WString& text);
    // Copies a bitmap font's string glyph by glyph into as many rows as it needs, chained;
    // returns the first row.
    FontCacheEntry* insertFromFontQuad(FontQuad* font, const WString& text);
    // Copies a white-on-black coverage bitmap (width x height device pixels, rows top first)
    // into as many rows as its width needs, chained; returns the first row.
    FontCacheEntry* insertFromGDI(const uint32_t* pixels, const WString& text, int32_t width, int32_t height);
    // A released row ready to be filled: the first reusable one in a texture that no draw of
    // the frame has read yet (or that the frame's last draw of the cache read, whose draws the
    // device still holds), else the first reusable one, else the first of a new texture.
    FontCacheEntry* allocateRow();
    // Adds a texture with its rows; returns its first row.
    FontCacheEntry* createCacheTexture();

    // A row of the texture (its place in textureList) is drawn in this frame.
    void noteDraw(int32_t textureIndex);

    // Device loss (paused -> frozen) and purge drop every row and texture.
    void onQOVmodeChange(int oldMode, int newMode) override;
    void purge() override;

    int32_t textureSize = 256;
    int32_t rowMargin = 1;
    int32_t maxSliceWidth = 254;
    WString name;
    int32_t rowHeight = 0;
    bool bWhiteCacheBackground = false;
    // [FontCache] cacheTTLframes, 1 to kMaxCacheTTLframes (about half an hour of frames).
    static constexpr int32_t kMaxCacheTTLframes = 100000;
    int32_t cacheTTLframes = 2;
    QovBase textureList; // children: the cache textures, oldest first
    QovBase entryList;   // children: the rows, in creation order

private:
    void clear();
    // The rows' strings are indexed as they are stored and forgotten as their rows are freed.
    void setRowText(FontCacheEntry* row, const WString& text);
    void forgetRowText(FontCacheEntry* row);
    // A row to fill for the string being inserted, linked after the previous one.
    FontCacheEntry* takeRow(FontCacheEntry* previous, const WString& text);
    // Whether the row's string was last drawn long enough ago for the row to be filled again.
    bool reusable(const FontCacheEntry* row, int32_t frame) const;
    // Whether the row's texture takes an upload without waiting for the frame's draws so far.
    bool unread(const FontCacheEntry* row, int32_t frame) const;
    // Frees the reusable row i for filling; scans of the frame start again no later than
    // the rows its string's continuation frees.
    FontCacheEntry* reuse(size_t i);

    std::unordered_map<WString, FontCacheEntry*> rowsByText_;
    // First rows of strings inserted more than once, other than the one rowsByText_ holds.
    std::unordered_multimap<WString, FontCacheEntry*> duplicateRows_;
    // The rows in creation order, and where the next search for a free row starts in the frame
    // scanFrame_.
    std::vector<FontCacheEntry*> rows_;
    size_t scanFrom_ = 0;
    int32_t scanFrame_ = -1;
    // The same for the scan that takes any reusable row, once no unread texture has one.
    size_t anyFrom_ = 0;
    // Per texture, in textureList's order: the last frame in which a draw read it. An upload
    // into a texture that the driver has drawn from in the frame waits until those draws are
    // done, so a frame's new strings go into textures that its draws have not read yet.
    struct TextureUse {
        int32_t drawnFrame = -1;
        size_t firstRow = 0; // its rows are rows_[firstRow] on
    };
    std::vector<TextureUse> textures_;
    int32_t lastDrawnTexture_ = -1;
};
