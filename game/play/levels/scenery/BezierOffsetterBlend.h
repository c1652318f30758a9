// The blend between the two source paths of a Bezier offsetter for the member of spawn index
// k: in step (clamped, wrapping or bouncing between the sources) or at random, the same on every
// peer. The random modes draw from the offsetter's own generator, seeded from its editor UID,
// never from the shared network generator: a late joiner's fresh level then gives the same
// members as the peers that loaded it before.
#pragma once

#include <cstdint>

namespace bezier_offsetter {

enum Mode : int32_t { MODE_CLAMP = 0, MODE_WRAP = 1, MODE_PING_PONG = 2, MODE_RANDOM_PER_PATH = 3, MODE_RANDOM_PER_VERTEX = 4 };

// The offsetter's own linear congruential generator (32-bit wrap-around); a blend is the
// upper 16 bits of its state over 65536.
struct Generator {
    uint32_t state = 0;
    float next() {
        state = state * 214013u + 2531011u;
        return float(state >> 16) * (1.0f / 65536.0f);
    }
};

// The seed of an offsetter's random modes, in [0, 65535], from its editor UID.
int32_t seedOf(int32_t editorObjectUID);

// The blend for index k. Batching below 1 counts as 1 (consecutive indices that share a
// blend). Without a running game (`running` false, as in the editor's drawing) the random modes
// step evenly, step x k. For the per-vertex mode, `generator` (when given) is left where the
// member's first vertex drew, so that each further vertex draws its own blend from it.
float blendFor(int32_t mode, float step, int32_t batching, int32_t k, int32_t seed, bool running,
               Generator* generator = nullptr);

} // namespace bezier_offsetter
