// What the graphics service reads of the engine: its window, its user configuration, its
// debug lock, and the flag by which a settings change asks the frame to restart the device.
// The engine fills one and hands it to the graphics service; the pointers stay valid while
// the engine lives.
#pragma once

namespace plat {
class Window;
}
class MemoryIniFile;

struct GraphicsEngineState {
    plat::Window* window = nullptr;  // null: no device is created (headless engines)
    MemoryIniFile* config = nullptr; // the [QovGraphics] settings, read at construction, saved at exit
    const bool* debugLocked = nullptr;
    bool* resetPresentation = nullptr; // set when a change takes a device restart
};
