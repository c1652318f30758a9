// The sound options: output quality, effect and music volumes, music during games and mute.
// The volume sliders and the mute box apply the configuration as they are clicked; leaving
// the screen applies it once more.
#pragma once

#include "screens/ContextMenu.h"

class ContextSoundOptions : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    ContextSoundOptions();
    ~ContextSoundOptions() override;

    // Keeps the pointer for the next activation; when popped, applies the configuration with
    // the video mode unchanged.
    void onDeactivate(bool popped) override;
};
