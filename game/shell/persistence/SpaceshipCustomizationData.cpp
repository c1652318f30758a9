// Defaults and repair of a profile's paint job.
#include "persistence/SpaceshipCustomizationData.h"

#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

constexpr uint32_t DEFAULT_WORDS[SpaceshipCustomizationData::WORD_COUNT] = {
    0xFF8A8883, 0xFFD4B176, 1, 0xFF49B334, 0, 0xFF49B334, 2, 0xFF49B334, 0xFF408040, 0xFF7FFF7F, 2, 3,
};

} // namespace

void SpaceshipCustomizationData::setDefaults() { std::memcpy(words, DEFAULT_WORDS, sizeof words); }

bool SpaceshipCustomizationData::sanitize() {
    bool changed = false;
    // A paint-job number names a texture layer (fuselage A to D, pods A to C, wing A to D);
    // one that names none is no paint job, which every peer can draw.
    for (const auto& [word, last] : {std::pair{FUSELAGE_PAINTJOB, 4u}, {PODS_PAINTJOB, 3u}, {WING_PAINTJOB, 4u}}) {
        if (words[word] > last) {
            words[word] = 0;
            changed = true;
        }
    }
    for (int32_t level : {SPECULAR, INTENSITY}) {
        if (words[level] > 4) {
            words[level] = DEFAULT_WORDS[level];
            changed = true;
        }
    }
    return changed;
}
