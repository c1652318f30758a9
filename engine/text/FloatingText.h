// A text that drifts at a constant velocity and fades out at its end: score popups.
#pragma once

#include "math/V3.h"
#include "text/TextRenderable.h"

class FloatingText : public TextRenderable {
public:
    FloatingText(FontQuad* font, float x, float y, float z, const WString& text, uint32_t colour, float vx, float vy,
                 float vz, double duration);
    ~FloatingText() override;

    void tick(double time, double dt) override;

    V3 velocity; // screen units per second
};
