// The career's unlockables screen: a carousel of 31 panels, one per extra, that the player
// buys once with collected keys and then switches on or off. Everything it decides lives in
// the current profile (keys, bought and switched-on flags), looked up again at every use; at
// most one starfield and one preset paint are switched on by it at a time.
#pragma once

#include <cstdint>

#include "interpolation/InterpolatedValue.h"
#include "screens/ContextMenu.h"

class MenuButton;

class ContextCareerUnlockables : public ContextMenu {
public:
    // The carousel's slots: one panel every kPanelSpacing units, the middle slot between the
    // second and the second to last panel.
    static constexpr float kPanelSpacing = 250.0f;
    static constexpr int32_t kFirstIndex = 1;
    static constexpr int32_t kLastIndex = 29;

    // The title, back and arrow buttons, the 31 panels in the nested list, the key icon; the
    // carousel starts gliding so that extra 1 comes to the middle. Deleted when popped.
    ContextCareerUnlockables();
    ~ContextCareerUnlockables() override;

    // Dragging and gliding, the list's camera, the arrows, then the exclusive groups.
    void tickContents(double time, double dt) override;
    // The menu, then the key balance right of the key icon and the count of bought extras.
    void renderContents() override;

    ContextMenu* list = nullptr; // the first child: the panels' scrolling menu
    int32_t currentIndex = kFirstIndex;
    InterpolatedValue scroll;
    MenuButton* previousButton = nullptr;
    MenuButton* nextButton = nullptr;

    // The carousel's glide speed (units per second) after a flick. It outlives the screen:
    // opening the screen again continues a glide that no press has stopped.
    static float glideSpeed;
};
