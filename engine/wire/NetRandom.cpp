// MT19937 exactly as the reference implementation: the sequences must match on every peer
// and in every recording.
#include "wire/NetRandom.h"

#include <cmath>

#include "base/Fatal.h"

namespace {
NetRandom::SharedDrawCheck sharedDrawCheck = nullptr;

constexpr uint32_t MATRIX_A = 0x9908B0DFu;
constexpr uint32_t UPPER_MASK = 0x80000000u;
constexpr uint32_t LOWER_MASK = 0x7FFFFFFFu;
constexpr int32_t M = 397;
} // namespace

void NetRandom::setSharedDrawCheck(SharedDrawCheck check) { sharedDrawCheck = check; }

void NetRandom::assertSharedDraw() {
    QOV_ASSERT_TEXT(sharedDrawCheck && sharedDrawCheck(), u"THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient");
}

void NetRandom::seed(uint32_t s) {
    mt[0] = s;
    for (int32_t i = 1; i < N; ++i) mt[i] = 1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + uint32_t(i);
    mti = N;
}

uint32_t NetRandom::next() {
    // Any index outside 0..623 regenerates (only 624 and 625 occur; a loaded state is checked).
    if (mti >= N || mti < 0) {
        if (mti == UNSEEDED) seed(DEFAULT_SEED);
        int32_t k = 0;
        for (; k < N - M; ++k) {
            const uint32_t y = (mt[k] & UPPER_MASK) | (mt[k + 1] & LOWER_MASK);
            mt[k] = mt[k + M] ^ (y >> 1) ^ ((y & 1u) ? MATRIX_A : 0u);
        }
        for (; k < N - 1; ++k) {
            const uint32_t y = (mt[k] & UPPER_MASK) | (mt[k + 1] & LOWER_MASK);
            mt[k] = mt[k + (M - N)] ^ (y >> 1) ^ ((y & 1u) ? MATRIX_A : 0u);
        }
        const uint32_t y = (mt[N - 1] & UPPER_MASK) | (mt[0] & LOWER_MASK);
        mt[N - 1] = mt[M - 1] ^ (y >> 1) ^ ((y & 1u) ? MATRIX_A : 0u);
        mti = 0;
    }
    uint32_t y = mt[mti++];
    y ^= (y >> 11);
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= (y >> 18);
    return y;
}

uint32_t NetRandom::getI(uint32_t n) {
    assertSharedDraw();
    if (n == 0) return 0;
    return next() % n;
}

float NetRandom::getF(float x) {
    assertSharedDraw();
    if (x == 0.0f) return 0.0f;
    const double dx = x;
    return static_cast<float>(std::fmod(double(next()) * dx / 4294967295.0, dx));
}

void NetRandom::saveState(uint8_t (&out)[STATE_SIZE]) const {
    uint8_t* p = out;
    auto put = [&p](uint32_t w) {
        p[0] = uint8_t(w);
        p[1] = uint8_t(w >> 8);
        p[2] = uint8_t(w >> 16);
        p[3] = uint8_t(w >> 24);
        p += 4;
    };
    for (uint32_t w : mt) put(w);
    put(static_cast<uint32_t>(mti));
}

bool NetRandom::loadState(const uint8_t* bytes, size_t n) {
    if (n != STATE_SIZE) return false;
    auto get = [bytes](size_t i) {
        const uint8_t* p = bytes + 4 * i;
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    };
    const int32_t index = static_cast<int32_t>(get(N));
    if (index < 0 || index > UNSEEDED) return false;
    for (int32_t i = 0; i < N; ++i) mt[i] = get(static_cast<size_t>(i));
    mti = index;
    return true;
}
