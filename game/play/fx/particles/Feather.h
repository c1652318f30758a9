// A feather that drifts from a point along a direction, turning as it goes and fading, then is
// deleted. The value is both the distance it travels and about its mean speed: its life is one
// second (half a second for style 0). Styles: 0 double size and double rate; 3 plain; 6 tinted
// 0xFFFFDB6A at half size. Local only.
#pragma once

#include <cstdint>

#include "fx/particles/TravelParticle.h"

class Feather : public TravelParticle {
public:
    static constexpr double kLife = 1.0;

    // Draws two numbers from the local generator, in this order: the skin of the "feather"
    // sheet, then the turning rate (-3 to 3 radians per second).
    Feather(int32_t style, float x, float y, float z, float angle, float value);

    int32_t style;
    float turnRate;
    float startAngle;

protected:
    void shape(float p) override;
};
