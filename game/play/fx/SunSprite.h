// A sun: the sprite "sun:0" in a colour and size with a wobbling corona behind it (a slowly
// turning WobbleSprite of a corona sprite). Its owner places, ticks and draws it. Local only:
// never registered.
#pragma once

#include <cstdint>

#include "render/Renderable.h"

class Quad;
class WobbleSprite;

class SunSprite : public Renderable {
public:
    // The corona turns at this rate (radians per second) and wobbles at this rate.
    static constexpr float kCoronaSpin = 0.1f;
    static constexpr double kCoronaWobble = 1.0;

    // The sun at (x, y, z) scaled by `scale` in `colour`; the corona from `coronaSkin` (a
    // sprite; none without the program's resources) scaled by `coronaScale` in `coronaColour`.
    SunSprite(float x, float y, float z, float scale, uint32_t colour, Quad* coronaSkin, float coronaScale,
              uint32_t coronaColour);
    ~SunSprite() override;

    // The corona follows the sun's position and wobbles.
    void tick(double time, double dt) override;
    // The corona, then the sun over it.
    void render() override;

    WobbleSprite* corona = nullptr; // owned
};
