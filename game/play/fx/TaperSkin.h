// A beam shaped as a trapezoid: a grid of segments along its length and rows across it, cut
// from a sprite, running from the skin's origin along its x axis and widening (or narrowing)
// evenly from its start width to its end width. The rows are joined into one triangle strip.
#pragma once

#include <cstdint>

#include "render/Quad.h"

class TaperSkin : public Quad {
public:
    TaperSkin(int32_t segments, int32_t rows);

    // Takes the sprite's texture and rectangle.
    void setSourceQuad(Quad* reference);
    // Lays the grid from x = 0 to `length`, full width `startWidth` at x = 0 and `endWidth` at
    // the far end, the scroll offset added to every u; uploads. The rectangle (width, height,
    // centre) encloses the trapezoid, so anchor 4 keeps the start at the origin.
    void updateGeometry(float length, float startWidth, float endWidth);

    int32_t segments;
    int32_t rows;
    float scrollOffset = 0.0f;
    bool bBeamFlag = false; // handed over by the beam that owns the skin; not used for the shape
};
