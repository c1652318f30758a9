// The random numbers that server and clients must agree on: an MT19937 generator per
// network role, seeded identically on every side and drawn from only inside calls that run
// on every side. Recordings store its state byte for byte, so the layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

class NetRandom {
public:
    static constexpr int32_t N = 624;
    static constexpr int32_t UNSEEDED = N + 1; // index of a generator never seeded
    static constexpr uint32_t DEFAULT_SEED = 5489;
    static constexpr size_t STATE_SIZE = N * 4 + 4; // as stored in a recording's header

    // Reference init_genrand; the index becomes 624.
    void seed(uint32_t s);
    // Reference genrand_int32; a generator never seeded first seeds itself with 5489.
    uint32_t next();
    // next() modulo n; 0 without a draw when n is 0.
    uint32_t getI(uint32_t n);
    // A value in [0, x) (or (x, 0] for negative x): fmod(next() * x / 4294967295.0, x) in
    // double precision, rounded to float; 0 without a draw when x is 0.
    float getF(float x);

    // The state in its stored layout (624 words, then the index; least significant byte first).
    void saveState(uint8_t (&out)[STATE_SIZE]) const;
    // Takes a stored state; false (state untouched) when its index is not 0..625.
    bool loadState(const uint8_t* bytes, size_t n);

    // Answers whether the code running now runs on the server and on every client alike;
    // the network role installs it. Drawing with getI / getF anywhere else is fatal (also
    // while none is installed), since the sides would draw in different orders.
    using SharedDrawCheck = bool (*)();
    static void setSharedDrawCheck(SharedDrawCheck check);

    uint32_t mt[N] = {};
    int32_t mti = UNSEEDED;

private:
    static void assertSharedDraw();
};

static_assert(sizeof(NetRandom) == NetRandom::STATE_SIZE, "recordings store the generator as it lies in memory");
