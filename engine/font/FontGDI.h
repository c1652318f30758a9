// A font drawn from the system's outline fonts: each distinct string is rasterised once
// into a coverage bitmap, copied into the font's cache texture rows and from then on drawn
// as a few quads. The engine owns one ("Arial", 12 units high) for its debug lines and the
// console; each bitmap font makes its own "Impact" one on demand.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/WString.h"
#include "math/V3.h"
#include "object/QovBase.h"

class FontCache;
class FontCacheEntry;
class Renderable;

namespace plat {
class FontFace;
}

class FontGDI : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // heightPixels: height in screen units; (sx, sy, sz): font units -> screen units.
    FontGDI(int32_t heightPixels, float sx, float sy, float sz, const WString& fontName);
    ~FontGDI() override;

    // Width and height in font units; an empty text measures (0, fontHeightRaw). Either
    // overhang pointer may be null; the caller sets them to 0 first.
    struct RawSize {
        int32_t width = 0;
        int32_t height = 0;
    };
    RawSize measureTextRaw(int32_t* leftOverhang, int32_t* rightOverhang, const WString& text);
    // The raw size times scale.x and scale.y.
    struct Size {
        float width = 0.0f;
        float height = 0.0f;
    };
    Size measureText(const WString& text);

    // The placement flags of drawText; each moves the text by its own amount, so they add up.
    enum : uint32_t {
        TEXT_CENTRED = 0x004,         // half its width to the left
        TEXT_RIGHT = 0x008,           // its whole width to the left: the position is its right end
        TEXT_HALF_LINE_UP = 0x010,    // half a line height up
        TEXT_LINE_UP = 0x020,         // a line height up: the position is the line's bottom
        TEXT_CAPITALS_MIDDLE = 0x040, // up to the middle between baseline and capital height
        TEXT_BASELINE = 0x080,        // up by the baseline: the position is on the baseline
    };

    // Draws with r's world transform and colour; flags place the text (TEXT_...).
    void drawText(Renderable* r, uint32_t flags, const WString& text);
    // The same through a temporary renderable at that position with that colour.
    void drawTextAt(float x, float y, float z, uint32_t colour, uint32_t flags, const WString& text);

    // Tests watch what is drawn: every drawTextAt call is reported here first (null: none).
    using DrawObserver =
        std::function<void(float x, float y, float z, uint32_t colour, uint32_t flags, const WString& text)>;
    static void setDrawObserverForTesting(DrawObserver observer);

    int32_t heightPixels = 0;
    std::unique_ptr<FontCache> pCache;
    int32_t fontHeightRaw = 0;
    int32_t fontBaselineRaw = 0;
    int32_t fontUppercaseLineRaw = 0;
    int32_t fontLowercaseLineRaw = 0;
    V3 scale{1.0f, 1.0f, 1.0f};

private:
    FontCacheEntry* getCachedText(const WString& text);
    FontCacheEntry* renderText(const WString& text);

    std::unique_ptr<plat::FontFace> face_;
    std::vector<uint32_t> bitmap_; // where renderText draws a string before it is cached
};
