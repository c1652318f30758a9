// The shared generator's one state word; main thread only.
#include "base/SharedRandom.h"

namespace {
uint32_t state = 0;
}

void seedSharedRandom(uint32_t seed) { state = seed; }

uint32_t nextSharedRandom() {
    state = state * 214013u + 2531011u;
    return state;
}

float sharedRandomUnit() { return static_cast<float>(nextSharedRandom() >> 16) / 65536.0f; }

uint32_t nextSharedId() {
    const uint32_t x1 = nextSharedRandom() >> 16;
    const uint32_t x2 = nextSharedRandom() >> 16;
    return (x2 << 16) | x1;
}

uint32_t sharedRandomState() { return state; }
