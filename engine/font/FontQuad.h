// The engine's bitmap font: glyphs are the skins of glyph-page textures, looked up by UTF-16
// code unit in pages of 256 records filled when the pages are added through the language's
// code-page table. It measures and draws strings through a caller's renderable (transform and
// colour) with alignment flags, assembles accented letters from a letter and an accent, draws
// drop shadows and "..." endings, and sends strings of four or more characters through its
// cache so that a string costs one quad per cache row.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/WString.h"
#include "font/FontSymbol.h"
#include "math/V3.h"
#include "object/QovBase.h"

class FontCache;
class FontCacheEntry;
class FontGDI;
class Renderable;
class Texture;

// Alignment and routing flags of the draw and measure calls, applied in this order. The text's
// start at the point and its top hanging below the point are the defaults: TEXT_LEFT and
// TEXT_TOP name them and change nothing.
enum : uint32_t {
    TEXT_TOP = 0x001,
    TEXT_LEFT = 0x002,
    TEXT_CENTRE = 0x004,
    TEXT_RIGHT = 0x008,
    TEXT_MIDDLE = 0x010,
    TEXT_BOTTOM = 0x020,
    TEXT_CAPITALS_MIDDLE = 0x040,
    TEXT_BASELINE = 0x080,
    TEXT_NO_CACHE = 0x100,
    TEXT_GDI = 0x200,
};

class FontQuad : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    FontQuad();
    ~FontQuad() override;

    // Adds the texture's skins as glyphs, in skin order, from code-page index firstSymbol
    // (0xFFFF: where the last page stopped); raw pages use the identity table.
    void addSourceTexture(Texture* texture, uint16_t firstSymbol, bool raw);
    // Adds the registered pages "<name>1", "<name>2", ... and then "<name>Extra1", ...
    void loadTextures(const WString& name);
    // The composite characters of the language's code page (1250 and 1252), when it asks.
    void setupCompositeChars();
    // accentY -999: placed one font unit above the letter.
    void setCompositeChar(uint16_t composite, uint16_t base, uint16_t accent, int32_t accentY);
    // Baseline, cache and scaled metrics; after all pages and composites.
    void finishLoading();
    void onPresentationRestored() override;

    // The record of a code unit; never null (its page is made on first use).
    FontSymbol* getSymbol(uint16_t c);

    struct RawSize {
        int32_t width = 0;
        int32_t height = 0;
    };
    struct Size {
        float width = 0.0f;
        float height = 0.0f;
    };
    // Font units. maxWidth (may be null) is read as a width and receives the number of
    // characters that fit.
    RawSize measureTextRaw(bool includeLastSpacing, int32_t* maxWidth, uint32_t flags, const WString& text);
    // Screen units; maxWidth too.
    Size measureText(bool includeLastSpacing, int32_t* maxWidth, uint32_t flags, const WString& text);
    // The size of a text with colour markup, markers left out; font units, not scaled.
    RawSize measureMarkupRaw(const WString& text);
    Size measureMarkup(const WString& text);

    void drawText(Renderable* r, uint32_t flags, const WString& text);
    // Tests watch what is drawn: every drawText call is reported here first with the
    // placement's position and colour (null: none).
    using DrawObserver =
        std::function<void(float x, float y, float z, uint32_t colour, uint32_t flags, const WString& text)>;
    static void setDrawObserverForTesting(DrawObserver observer);
    void drawTextAt(float x, float y, float z, uint32_t colour, uint32_t flags, const WString& text);
    void drawTextShadowed(Renderable* r, uint32_t flags, float dx, float dy, float dz, uint32_t shadowColour,
                          const WString& text);
    void drawTextAtEx(float x, float y, float z, uint32_t colour, float dx, float dy, float dz, uint32_t shadowColour,
                      const WString& text);
    // Ends the text in "..." when it is wider than maxWidth (screen units).
    void drawTextClipped(Renderable* r, uint32_t flags, int32_t maxWidth, const WString& text);

    void drawAccents(Renderable* r, const WString& text);
    FontCacheEntry* getCachedText(const WString& text);
    FontGDI* getGDIFont();

    // The advance of one record in font units: spacing + glyph width (or defaultWidth).
    int32_t advanceOf(const FontSymbol& symbol) const;

    int32_t defaultWidth = 4;
    int32_t glyphSpacing = 1;
    int32_t fontHeightRaw = 0;
    int32_t fontBaselineRaw = 0;
    int32_t fontUppercaseLineRaw = 0;
    int32_t fontLowercaseLineRaw = 0;
    int32_t fontHeight = 0;
    int32_t fontBaseline = 0;
    int32_t fontUppercaseLine = 0;
    int32_t fontLowercaseLine = 0;
    bool bUseCache = true;
    bool bWhiteCacheBackground = false;
    FontCache* pCache = nullptr; // owned
    WString name = u"<unknown>";
    std::unique_ptr<FontSymbol[]> pages[256];
    uint16_t nextSymbolToLoad = 0;
    FontGDI* pGDIFont = nullptr; // owned
    V3 scale{1.0f, 1.0f, 1.0f};

private:
    // The table of the language's code page; fatal for a code page without one.
    const uint16_t* languageTable(uint32_t& entries);
    // The x and y offset of the text from the draw position in font units.
    void alignmentOffset(uint32_t flags, int32_t width, int32_t& x, int32_t& y) const;

    std::vector<uint16_t> lutEntries_; // a code-point table file's entries
    bool hasAccents_ = false;          // some symbol is a composite with an accent to draw
};
