// The fixed tables of the twelve planets: hyperspace flights, level files, music, starfield
// style and the tip shown on the flight after a planet.
#pragma once

#include <cstdint>

#include "base/WString.h"

class SoundStream;

namespace PlanetData {

constexpr int32_t NUMPLANETS = 12;
constexpr int32_t STARFIELD_DEFAULT = 0;

// Whether the flight after the planet (0 to 11) is a hyperspace jump; others fail "planet<12".
bool enterHyperspace(int32_t planet);
// "./levels/water.lev" (3), "./levels/cave.lev" (5), "./levels/storm.lev" (7),
// "./levels/earth.lev" (10); empty for every other planet.
WString getLevelFile(int32_t planet);
// The music track of the planet (0 to 11); others are fatal ("Should not be here").
int32_t getPlanetMusic(int32_t planet);
// STARFIELD_DEFAULT for planets 0 to 12; others are fatal ("Should not be here").
int32_t getStarfieldStyle(int32_t planet);
// The text id of the tip for the flight after the planet (touch: the input mode is 2), 0 when
// there is none. TIPMISSILES takes the missile button's and key's names, TIPPAUSE the name of
// key code 1; the caller formats them.
int32_t getHyperspaceTip(int32_t planet, bool touch);
// The registered music stream of a track (0 none, 1 to 8); others fatal ("Should not be here.").
SoundStream* musicEnum2SoundStream(int32_t track);

} // namespace PlanetData
