// Random numbers a third party cannot predict, from the system's own source.
#pragma once

#include <cstdint>

namespace plat {

// 32 bits from the kernel's random source (for identifiers a peer must not guess). Any thread.
uint32_t secureRandom32();

} // namespace plat
