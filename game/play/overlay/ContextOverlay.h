// The base of the menu screens a running game puts over the play field (the pause and comment
// overlays, the story overlays). A player on a client closes one with Escape or the in-game
// menu button of either controller; the close itself is done by the server, for every side:
// the overlay asks the root object at each network tick until the server has closed it. A
// close asked for within minCloseTime of the overlay's last state change is dropped, so that
// the key that opened the overlay, or a double press, cannot close it at once.
#pragma once

#include "screens/ContextMenu.h"

class ContextOverlay : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // The second local player's keys do not move the menu.
    ContextOverlay();

    // The menu's navigation, then the close keys (not while the chat box is open), then, in a
    // frame with a network tick, the close request or the drop of an early one.
    void tickContents(double time, double dt) override;

    double minCloseTime = 0.1;
    bool bCloseRequested = false;
};
