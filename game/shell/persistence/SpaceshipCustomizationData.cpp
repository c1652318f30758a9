// Defaults and repair of a profile's paint job.
#include "persistence/SpaceshipCustomizationData.h"

#include <cstring>
#include <initializer_list>

namespace {

constexpr uint32_t DEFAULT_WORDS[SpaceshipCustomizationData::WORD_COUNT] = {
    0xFF8A8883, 0xFFD4B176, 1, 0xFF49B334, 0, 0xFF49B334, 2, 0xFF49B334, 0xFF408040, 0xFF7FFF7F, 2, 3,
};

} // namespace

void SpaceshipCustomizationData::setDefaults() { std::memcpy(words, DEFAULT_WORDS, sizeof words); }

bool SpaceshipCustomizationData::sanitize() {
    bool changed = false;
    for (int32_t level : {SPECULAR, INTENSITY}) {
        if (words[level] > 4) {
            words[level] = DEFAULT_WORDS[level];
            changed = true;
        }
    }
    return changed;
}
