// The engine's run modes, stepped one level at a time and told to every object through
// QovBase::onQOVmodeChange: frozen (the device is lost or the program minimised), paused
// (the window lost the focus) and running.
#pragma once

#include <cstdint>

struct EngineMode {
    enum : int32_t { MODE_FROZEN = 1, MODE_PAUSED = 2, MODE_OK = 3 };
};
