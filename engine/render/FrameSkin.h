// A resizable GUI frame cut from one sprite into a three-by-three grid: the corners keep
// their size, the edges stretch one way and the middle both ways.
#pragma once

#include "render/Skin.h"

class Quad;

class FrameSkin : public Skin {
public:
    explicit FrameSkin(Quad* source);

    void draw(Renderable* renderable) override;
    // Sizes the frame to the source sprite.
    virtual void fitToTexture();

    // Borders in pixels of the unscaled art, in the order left, top, bottom, right.
    void setFrame(int32_t left, int32_t top, int32_t bottom, int32_t right);
    // Lays out the 24 vertices for a frame of w x h (h <= 0: the source's height); uploads.
    void setSize(float w, float h);

    Quad* source;
    float innerU0 = 0.0f;
    float innerV0 = 0.0f;
    float innerU1 = 0.0f;
    float innerV1 = 0.0f;
    int32_t borderLeft = 0;
    int32_t borderTop = 0;
    int32_t borderBottom = 0;
    int32_t borderRight = 0;
};
