// An endless tiled star sprite that scrolls in a direction at a speed, both eased: the sprite
// is repeated over the whole view of the current screen's camera, shifted by the scroll
// offset, which stays within one sprite size.
#pragma once

#include "interpolation/InterpolatedValue.h"
#include "math/V3.h"
#include "render/Renderable.h"

class Starfield : public Renderable {
public:
    // With `hyperspace` every style shows the hyperspace sprite.
    explicit Starfield(bool hyperspace);
    ~Starfield() override;

    // Styles 0 to 3 are the earlier episodes' starfields, 4 the present one; another style
    // keeps the sprite.
    void setStyle(int newStyle);

    void tick(double time, double dt) override;
    void render() override;

    // The most tiles one frame draws: a tiny sprite or scale cannot stall the frame.
    static constexpr int kMaxTilesPerFrame = 4096;

    InterpolatedValue speed{0.0f, 0.25f, 1, true, false};
    InterpolatedValue angle{1.5707964f, 0.25f, 1, true, true};
    V3 offset;
    bool bHyperspace = false;
    int32_t style = 4;

private:
    // The current sprite's size times the scale, false when either is not above 0.
    bool tileSize(float& tw, float& th) const;
};
