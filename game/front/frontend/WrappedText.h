// A text laid out in lines of at most a width and added to a parent as one text object per
// coloured piece, line below line from a top point, each line centred on it: the descriptions
// of the control screens.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "math/V3.h"

class FontQuad;
class QovBase;

// Lines break at spaces and at every "|"; pieces without their own colour take `colour`.
// Unshadowed. Nothing is added without a font.
void addCentredWrappedText(QovBase& parent, const V3& top, const WString& text, FontQuad* font, uint32_t colour,
                           float width);
