// One line of a text with colour markup, cut into runs of one colour (its children, in
// order). The colour in effect at its end carries over to the next line.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "object/QovBase.h"

class FontQuad;

class TextLine : public QovBase {
public:
    // A malformed colour code is fatal ("Couldn't extract markup from line '%s'"): the
    // program's own texts always carry whole codes, and text from outside is sanitised
    // (TextMarkup::sanitize) before it is laid out.
    TextLine(FontQuad* font, uint32_t colour, const WString& text);
    ~TextLine() override;

    float width = 0.0f;
    uint32_t endColour = 1;
};
