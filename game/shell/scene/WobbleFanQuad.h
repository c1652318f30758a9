// A skin that draws a sprite as a fan of 64 triangles around its centre, so that its outline
// can wobble: each update pushes the rim in and out by two cosine waves travelling along it.
// The fan's texture coordinates reproduce the sprite's rectangle, so at rest it looks like
// the plain sprite.
#pragma once

#include <cstdint>
#include <memory>

#include "render/Quad.h"

class WobbleFanQuad : public Quad {
public:
    static constexpr int32_t kSegments = 64;

    WobbleFanQuad();

    // Takes the sprite's texture and rectangle; the rim starts collapsed onto the centre, so
    // nothing shows before the first updateShape.
    void setSkin(Quad* source);
    // Places the rim for this phase and uploads the vertices.
    void updateShape(float phase);
    void draw(Renderable* renderable) override;

    int32_t segmentCount = kSegments;
    std::unique_ptr<float[]> edgeRadii; // texture-coordinate distance from the centre to the edge
};
