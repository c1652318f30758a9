// The textured sprite skin: one four-vertex triangle strip cut from a texture by a rectangle
// of texture coordinates. Every skin of an image is a Quad; mirrored rectangles mirror it.
#pragma once

#include "image/ImageRect.h"
#include "render/Skin.h"

class Texture;

class Quad : public Skin {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    Quad();
    ~Quad() override = default;

    void draw(Renderable* renderable) override;
    // Sizes the quad to its rectangle of the texture in art units. The width keeps its sign
    // (a mirrored rectangle's vertices mirror back); the height is always positive.
    virtual void fitToTexture();

    // Rebuilds the four vertices around the local origin and uploads them.
    void setSize(float w, float h);
    // Takes the rectangle in image pixels, derives the texture coordinates and fits.
    void setSourceRect(const ImageRect& rect);
    // Takes another quad's texture and rectangle (fitting after each), then gives the upper
    // edge v0 and the lower edge v1 and every vertex white; used by strip-like quads.
    void copyTexture(Quad* other);

    bool bPixelMapped = false;
    V3 pixelOffset;
    Texture* texture = nullptr;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
    ImageRect sourceRect;

protected:
    // Takes the other quad's texture and rectangle, fitting after each.
    void takeTextureOf(Quad* other);
};
