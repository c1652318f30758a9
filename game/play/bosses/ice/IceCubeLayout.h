// Where the ice boss's cubes sit on one of its parts: every pixel of the part's layout image
// whose column and row add up to an odd number and whose alpha is above 64 is one cube, sized
// by that alpha, at the pixel's place on the part (image rows run down, the part's y axis up).
// The layout is read from the art at its own pixels (one art unit each), whatever art scale a
// side shows, so every side builds the same cubes.
#pragma once

#include <cstdint>
#include <vector>

struct IceCubeSpot {
    float x, y;
    float size;
};

// The cubes of the rectangle (x0, y0) to (x1, y1), end exclusive, of an image of 32-bit ARGB
// pixels `stride` pixels wide, on a part w by h units large. Pixels outside the image are not
// read.
std::vector<IceCubeSpot> iceCubeLayout(const uint32_t* argb, int32_t stride, int32_t rows, int32_t x0, int32_t y0,
                                       int32_t x1, int32_t y1, float w, float h);
// The size of a cube from its layout alpha: 0.35 + 0.65 (a - 64) / 191, none (0) up to 64.
float iceCubeSize(uint32_t alpha);
