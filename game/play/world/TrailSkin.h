// A strip drawn along a Bezier path, two vertices per segment: beams and missile trails. The
// texture is stretched once over the strip or, tiled, repeats every sprite width along the
// path; the half-width is the sprite's height times the width scale, narrowed towards both
// ends by the taper and, with a start ramp, grown from nothing at the lowest distance.
#pragma once

#include <cstdint>

#include "render/StripQuad.h"

class BezierPath;

class TrailSkin : public StripQuad {
public:
    explicit TrailSkin(int32_t segments);

    // The sprite's texture rectangle; its width is the strip's length unit along the path.
    void setTexture(Quad* sprite);
    // Lays the vertices along the path from distance `from` to `to`, each clamped into
    // [lowestDistance, highestDistance], and uploads them. Nothing without a path with segments.
    void buildAlongPath(float from, float to, float lowestDistance, float highestDistance);

    bool bTiled = false;
    float widthScale = 1.0f;
    float taper = 0.0f;
    float sideSplit = 0.5f; // the share of the width on the path's left
    float textureOffset = 0.0f;
    float startRamp = 0.0f;
    const BezierPath* path = nullptr;
    float spriteWidth = 0.0f;
    float spriteHeight = 0.0f;
};
