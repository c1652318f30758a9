// A picture of the earth with a pushpin on it, marking a place given as a direction from the
// earth's centre (y to the north, (0, 0, -1) at latitude 0, longitude 0). The picture is
// equirectangular: west on the left, north at the top.
#pragma once

#include <cstdint>

#include "render/Renderable.h"

class WorldMap : public Renderable {
public:
    // Skin "worldmap:0" at the position, scaled uniformly; the pin is skin `pinSkin` of the
    // "pushpin" texture, a child of the map placed in the map's own coordinates.
    WorldMap(float x, float y, float z, float scale, int32_t pinSkin);

    // Moves the pin to where the direction points; the direction is expected to be of unit
    // length.
    void placePushpin(float dx, float dy, float dz);

    Renderable* pushpin = nullptr;
};
