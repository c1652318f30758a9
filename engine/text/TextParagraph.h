// A text wrapped to a width: its lines (children, first line first), the widest line's width
// and the block's height.
#pragma once

#include "base/WString.h"
#include "object/QovBase.h"

class FontQuad;

class TextParagraph : public QovBase {
public:
    TextParagraph();
    ~TextParagraph() override;

    float width = 0.0f;
    float height = 0.0f;
    float lineHeight = 0.0f;
};

// Word wrap: lines break at spaces so that each fits maxWidth (font units, unscaled), and at
// every '|'; a word wider than maxWidth stands alone on its line, a path (left to right) broken
// after the last '/' that lets its first part fit. lineHeight in screen units
// (negative: the font's height). Right-to-left languages take their lines from the end of
// the text. The caller owns the result.
TextParagraph* layoutTextLines(FontQuad* font, float maxWidth, float lineHeight, const WString& text);
