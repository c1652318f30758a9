// The credits screen of the main menu: the credits roll up the screen with the version line in
// the lower right corner; the screen closes when the last line has gone, or on the back key.
#pragma once

#include "screens/ContextMenu.h"

class ContextTextScroller;

class ContextCredits : public ContextMenu {
public:
    ContextCredits();
    ~ContextCredits() override;

    // The items and the roll; closes once the roll is over.
    void tickContents(double time, double dt) override;

    ContextTextScroller* scroller; // a child
};
