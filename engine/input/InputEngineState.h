// What the input service reads of the engine: its window, its user configuration (read once,
// at construction), its frame number, its debug lock and its frame pacing timer. The engine
// fills one and hands it to the input service; the pointers stay valid while the engine lives.
#pragma once

#include <cstdint>

namespace plat {
class Window;
}
class MemoryIniFile;
class QovTimer;

struct InputEngineState {
    plat::Window* window = nullptr;  // null: no devices are opened (headless engines)
    MemoryIniFile* config = nullptr; // the [QovInput] settings
    const int32_t* frameCounter = nullptr;
    const bool* debugLocked = nullptr;
    const QovTimer* frameTimer = nullptr; // its two last stamps give the frame time
};
