// A piece of a laid-out line in one colour, without markup, with its width in screen units.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "object/QovBase.h"

class FontQuad;

class TextRun : public QovBase {
public:
    // colour 1: the colour of whoever draws the run.
    TextRun(FontQuad* font, uint32_t colour, const WString& text);
    ~TextRun() override;

    WString text;
    float width = 0.0f;
    uint32_t colour = 1;
};
