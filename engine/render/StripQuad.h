// A quad cut into segments along its length, so that a beam can taper from one height at its
// left end to another at its right end.
#pragma once

#include "render/Quad.h"

class StripQuad : public Quad {
public:
    // N segments: 2 x N vertices, vertex 2i on the upper and 2i + 1 on the lower edge.
    explicit StripQuad(int32_t segments);

    // Lays the strip out along `length`, segment 0 at the right end, its height changing
    // linearly from rightHeight there to leftHeight at the left end; uploads.
    void setTaper(float length, float leftHeight, float rightHeight);

    int32_t segments;
};
