// Runs of one colour.
#include "text/TextRun.h"

#include "font/FontQuad.h"

TextRun::TextRun(FontQuad* font, uint32_t colour, const WString& text)
    : text(text), width(font->measureText(true, nullptr, 0, text).width), colour(colour) {}

TextRun::~TextRun() = default;
