// A textured ring band around a centre: pairs of an inner and an outer vertex, the last pair
// repeating the first so the band closes.
#pragma once

#include "render/Quad.h"

class RingQuad : public Quad {
public:
    // N segments; the owner sizes the vertex buffer to 2 x N + 2 vertices.
    explicit RingQuad(int32_t segments) : segments(segments) {}

    // Takes the source's texture and rectangle; u runs from 0 to factor around the ring.
    void copyTexture(Quad* source, float factor);
    // Inner radius r1, outer radius r2; uploads.
    void setRadii(float r1, float r2);

    int32_t segments;
};
