// The detail setting as the game's local effects read it: 0 is Low (fewer particles and
// coarser meshes), 1 and above the full effects. Without settings (tests, tools) the effects
// run in full.
#pragma once

#include <cstdint>

int32_t effectDetailLevel();
