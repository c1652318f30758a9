// The medal tallies of a game: entries 0 to 12 count the thirteen medals, 13 to 29 what the
// weapon and satellite choices add, 30 to 43 the bonuses of a local game. Travels as its 176
// bytes (little-endian integers, as on every machine the game runs on).
#pragma once

#include <cstdint>

struct MedalTally {
    int32_t counts[44] = {};
};
static_assert(sizeof(MedalTally) == 176);
