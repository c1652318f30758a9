// The ship's paint job as a profile keeps it: twelve 32-bit words, colours (ARGB) and the
// numbers of the paint-job layers, the specular level and the paint intensity.
#pragma once

#include <cstdint>

struct SpaceshipCustomizationData {
    static constexpr int32_t WORD_COUNT = 12;
    static constexpr int32_t FUSELAGE_PAINTJOB = 2; // 0 none, 1 to 4
    static constexpr int32_t PODS_PAINTJOB = 4;     // 0 none, 1 to 3
    static constexpr int32_t WING_PAINTJOB = 6;     // 0 none, 1 to 4
    static constexpr int32_t SPECULAR = 10;  // specular level, 0 to 4 (selects one of five tints)
    static constexpr int32_t INTENSITY = 11; // paint intensity, 0 to 4

    // The paint job of a new profile.
    void setDefaults();
    // Puts the two levels that select table entries back to their defaults and a paint-job
    // number that names no paint job to none (0). Returns whether anything changed.
    bool sanitize();

    // 0, 1, 8, 9 colours; 3, 5, 7 colours whose alpha comes from the intensity; 2, 4, 6
    // paint-job numbers; 10 specular level; 11 intensity.
    uint32_t words[WORD_COUNT];
};

static_assert(sizeof(SpaceshipCustomizationData) == 48);
