// A message of several lines shown for a given time: wrapped to a width, cut into coloured
// runs, aligned around a point, and drawn either as one fading text per run or, in languages
// read left to right with the animation on, as one flying sprite per glyph (GlyphSprite).
// The narrator text of the story overlays. Its children are the drawing objects of the
// current text; a new text replaces them at once.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "object/QovBase.h"

class FontQuad;

class TextBlock : public QovBase {
public:
    // Alignment flags: each line centred on x, each line ending at x (wins over centring),
    // the block raised by half its height, by its whole height (both add).
    enum : int32_t { CENTRE_LINES = 0x04, RIGHT_LINES = 0x08, RAISE_HALF = 0x10, RAISE_FULL = 0x20 };

    // The wrap width starts as the screen width; the block removes itself once it has no
    // child left until the owner switches that off.
    TextBlock(FontQuad* font, float x, float y, float z, bool glyphAnimation, int32_t alignment);
    ~TextBlock() override;

    // Replaces the content: the old objects go at once; an empty text leaves the block blank.
    // Every object made lives `seconds`. Colour markup "{rrggbb}" is resolved by the layout;
    // the owner colour ("{000001}") is opaque white.
    void setText(const WString& text, double seconds);
    // The children, then the removal when empty.
    void tick(double time, double dt) override;

    float wrapWidth = 0.0f;
    bool bRemoveWhenEmpty = true;
    FontQuad* font = nullptr; // not owned
    float x = 0.0f, y = 0.0f, z = 0.0f;
    bool bGlyphAnimation = false;
    int32_t alignment = 0;
};
