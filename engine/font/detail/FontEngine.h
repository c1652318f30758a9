// What the fonts read of the engine: its art scale (device pixels per font unit) and its
// frame number; without an engine, scale 1 and frame 0.
#pragma once

#include <cstdint>

#include "core/Qov.h"

namespace font_engine {

inline int32_t hq2x() { return qov && qov->hq2x > 0 ? qov->hq2x : 1; }
inline int32_t frameNumber() { return qov ? qov->frameCounter : 0; }

} // namespace font_engine
