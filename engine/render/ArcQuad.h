// A strip bent along a circular arc, for the limbs and bodies of bosses and enemies. Its left
// end stays fixed while the rest curls; it keeps the previous frame's bend so that points
// can follow the shape between frames.
#pragma once

#include "render/Quad.h"

class ArcQuad : public Quad {
public:
    // Bends smaller than this count as straight.
    static constexpr float kMinBend = 0.001f;

    ArcQuad() = default;

    V3* getSizeCorner(V3* out) override;
    V3* warpPoint(V3* out, float x, float y, float z) override;
    V3* unwarpPoint(V3* out, float x, float y, float z) override;
    V3* warpPointPrevious(V3* out, float x, float y, float z) override;
    V3* unwarpPointPrevious(V3* out, float x, float y, float z) override;
    void fitToTexture() override;

    // Sizes the strip to 2 x segments white vertices at z 0, then fits it to the texture.
    virtual void setupStrip();
    // Lays the vertices out for the current bend and uploads them.
    virtual void rebuild();

    // Saves the previous values at the first call of a frame; rebuilds when the bend changes.
    void setBend(float value);

    // Where the flat point (x, y) of a strip halfWidth x 2 wide lies once bent by an angle along
    // an arc of the radius, the strip's width over the bend (its left end stays in place). The
    // same whether or not a strip exists, so shapes laid on a strip that a side never draws
    // follow the drawn one.
    static V3 bentPoint(float bend, float radius, float halfWidth, float x, float y);

    int32_t segments = 2;
    float bend = 0.0f;
    float radius = 0.0f;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    bool bRotated = false;
    int32_t frameStamp = -1;
    float previousBend = 0.0f;
    float previousRadius = 0.0f;

private:
    V3 warpWith(float bendValue, float radiusValue, float x, float y) const;
    V3 unwarpWith(float bendValue, float radiusValue, float x, float y, float z) const;
};
