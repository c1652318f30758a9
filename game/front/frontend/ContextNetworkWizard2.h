// The speed test of the network set-up: for three seconds an explosion loads the screen while
// the frame rate is averaged; the player may go on to the network configuration only when the
// average reaches 20 frames per second.
#pragma once

#include <cstdint>

#include "screens/ContextMenu.h"

class MenuButton;
class MessageViewer;
class ProgressBar;

class ContextNetworkWizard2 : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    enum : int32_t { STATE_MEASURING = 1, STATE_DONE = 2 };
    static constexpr double kDuration = 3.0;
    static constexpr double kRequiredFps = 20.0;

    ContextNetworkWizard2();
    ~ContextNetworkWizard2() override;

    void tickContents(double time, double dt) override;

    MessageViewer* messages = nullptr;
    MenuButton* nextButton = nullptr;
    ProgressBar* progressBar = nullptr;
    float fpsSum = 0.0f;
    int32_t frameCount = 0;
};
