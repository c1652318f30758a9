// A block of text made from one template text: wrapped to a width, cut into lines and colour
// runs, one text renderable per run (its children), placed by the template's alignment. It
// removes itself when its runs are gone, if the template asked for removal.
#pragma once

#include <cstdint>

#include "object/QovBase.h"

class TextRenderable;

class MultiLineText : public QovBase {
public:
    // The template is read, not changed or kept.
    MultiLineText(const TextRenderable* templateText, int32_t maxWidth);
    ~MultiLineText() override;

    void tick(double time, double dt) override;

    float blockWidth = 0.0f;
    float blockHeight = 0.0f;
    bool bRemoveWhenEmpty = false;
};
