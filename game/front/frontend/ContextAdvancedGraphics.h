// The display settings: video mode, frame rate limit, full screen, letterbox, vertical sync,
// bilinear filtering and the frame rate counter. The items edit the configuration record in
// place; leaving the screen hands everything to the graphics device at once, with the chosen
// mode (the device restarts itself where a setting needs it).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/WString.h"
#include "screens/ContextMenu.h"

class CheckBox;

class ContextAdvancedGraphics : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    ContextAdvancedGraphics();
    ~ContextAdvancedGraphics() override;

    // Keeps the pointer for the next activation; when popped, applies the configuration with
    // the chosen video mode.
    void onDeactivate(bool popped) override;
    // The items' ticks, then the letterbox box is disabled exactly while full screen is off.
    void tickContents(double time, double dt) override;

    // The device's modes in its order, with the mode in use in its place where the device does
    // not list it (a window of a size of its own, as -safe's 800 x 600); each one's size.
    std::vector<WString> modeNames;
    std::vector<std::pair<int32_t, int32_t>> modeSizes;
    int32_t modeIndex = 0;
    CheckBox* fullScreenBox = nullptr;
    CheckBox* letterboxBox = nullptr;
};
