// One row of a font cache texture: holds the start of a rendered string (or a continuation
// of a string wider than a row) and the quad that shows the filled part of the row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/WString.h"
#include "image/ImageRect.h"
#include "object/QovBase.h"

class FontQuad;
class Quad;
class Renderable;
class Texture;

class FontCacheEntry : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // The row `cacheBounds` (texture pixels) of the texture; the quad starts out showing all of it.
    FontCacheEntry(Texture* texture, int32_t rowMargin, const ImageRect& cacheBounds);
    ~FontCacheEntry() override;

    // Copies the source rectangle of a white-on-black coverage bitmap (sourceWidth x
    // sourceHeight pixels, rows top first) into the row as alpha over the background colour,
    // and points the quad at it. The row's changed part is assembled whole in `assembly` (the
    // cache's buffer) and sent to the card from there: the texture keeps no image.
    void fillCacheFromGDI(const uint32_t* pixels, int32_t sourceWidth, int32_t sourceHeight, const ImageRect& source,
                          uint32_t background, std::vector<uint32_t>& assembly);
    // Copies as many characters of the text as fit the row, glyph by glyph from the glyph
    // pages' kept images (accents are left to the font), and points the quad at them; returns
    // the number of characters stored (at least one).
    int32_t fillCacheFromFontQuad(FontQuad* font, const WString& text);
    // Draws the quad with r's colour and world transform; marks the row used this frame.
    void draw(Renderable* r);
    // Frees the row and every continuation row after it (their pixels stay until filled).
    void release();

    bool bPrimaryLine = true;
    FontCacheEntry* pNext = nullptr;
    int32_t lastUsedFrame = -999;
    WString text;
    Quad* pQuad = nullptr; // owned
    ImageRect cacheBounds;
    int32_t rowMargin = 0;
    // The texture column (exclusive) up to which the row may hold ink: the row is clear from
    // there to its end, so that filling it again clears and sends only what strings covered.
    int32_t inkRight = 0;
    size_t creationIndex = 0; // its place among its cache's rows, in creation order
};
