// The ice boss's cube layout.
#include "bosses/ice/IceCubeLayout.h"

#include <algorithm>

float iceCubeSize(uint32_t alpha) {
    if (alpha <= 64) return 0.0f;
    const float t = std::clamp((static_cast<float>(alpha) - 64.0f) / 191.0f, 0.0f, 1.0f);
    return 0.35f + 0.65f * t;
}

std::vector<IceCubeSpot> iceCubeLayout(const uint32_t* argb, int32_t stride, int32_t rows, int32_t x0, int32_t y0,
                                       int32_t x1, int32_t y1, float w, float h) {
    std::vector<IceCubeSpot> spots;
    if (!argb || x1 <= x0 || y1 <= y0) return spots;
    for (int32_t y = std::max(y0, 0); y < std::min(y1, rows); ++y)
        for (int32_t x = std::max(x0, 0); x < std::min(x1, stride); ++x) {
            if ((x + y) % 2 == 0) continue;
            const float size = iceCubeSize(argb[static_cast<size_t>(y) * static_cast<size_t>(stride) + size_t(x)] >> 24);
            if (size <= 0.0f) continue;
            spots.push_back({-w / 2 + w * static_cast<float>(x - x0) / static_cast<float>(x1 - x0),
                             h / 2 - h * static_cast<float>(y - y0) / static_cast<float>(y1 - y0), size});
        }
    return spots;
}
