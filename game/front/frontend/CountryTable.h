// The fixed table of the countries a player can choose, in the order of the language's
// country names (COUNTRYNONE + index): entry 0 is no country ("--" at latitude 0, longitude 0).
#pragma once

#include <cstdint>

struct CountryEntry {
    const char16_t* code; // two letters (ISO 3166 alpha-2), or "--"
    float latitude;       // degrees, north positive
    float longitude;      // degrees, east positive
};

inline constexpr int32_t kCountryCount = 241;
extern const CountryEntry kCountryTable[kCountryCount];

// The unit vector of a place at latitude a and longitude b (radians), as the configuration
// stores it: (cos a sin b, sin a, -cos a cos b); y points north, (0, 0, -1) is latitude 0,
// longitude 0.
void placeVector(float latitude, float longitude, float out[3]);
