// The pause overlay: RESUME closes it (through the server, for every player), QUIT GAME ends
// the game for this player (the progress of finished waves is saved), and a check box mutes
// the sound. While it is open the game stands still.
#pragma once

#include "overlay/Overlay.h"

class MenuButton;
class AudioCheckBox;

class OverlayPause : public Overlay {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    void tickContents(double time, double dt) override;

    // What the two buttons do.
    void resume();
    void quitGame();

    MenuButton* resumeButton = nullptr;
    MenuButton* quitButton = nullptr;
    AudioCheckBox* muteBox = nullptr;

protected:
    void build() override;
};
