// Offsetter blends.
#include "levels/scenery/BezierOffsetterBlend.h"

namespace bezier_offsetter {

int32_t seedOf(int32_t editorObjectUID) {
    // A multiplicative hash spreads neighbouring UIDs over the seeds.
    return int32_t(((uint32_t(editorObjectUID) * 2654435761u) >> 16) & 0xFFFFu);
}

float blendFor(int32_t mode, float step, int32_t batching, int32_t k, int32_t seed, bool running,
               Generator* generator) {
    // A batching below 1 would divide by zero.
    const int32_t j = k / (batching < 1 ? 1 : batching);
    if (mode == MODE_RANDOM_PER_PATH || mode == MODE_RANDOM_PER_VERTEX) {
        if (!running) return step * float(k);
        Generator g{uint32_t(seed)};
        float u = 0.0f;
        for (int32_t i = 0; i <= j; ++i) u = g.next();
        if (generator) *generator = g;
        return u;
    }
    float u = 0.0f, d = 1.0f;
    for (int32_t i = 0; i < j; ++i) {
        u = u + d * step;
        if (u > 1.0f) {
            if (mode == MODE_CLAMP) {
                u = 1.0f;
                continue;
            }
            if (mode == MODE_WRAP) u = u - 1.0f;
        }
        if (mode == MODE_PING_PONG) {
            if (u < 0.0f) {
                u = -u;
                d = 1.0f;
            }
            if (u > 1.0f) {
                d = -1.0f;
                u = 1.0f - (u - 1.0f);
            }
        }
    }
    return u;
}

} // namespace bezier_offsetter
