// The small square choice button of the spaceship customisation screen: a menu item whose
// frame is drawn in the colour it stands for, with a check mark when it is the current choice
// and a lock when its choice is not unlocked yet. Each kind of swatch says what choosing it
// does and when it counts as chosen.
#pragma once

#include "gui/MenuItem.h"

class ColorSwatch : public MenuItem {
public:
    explicit ColorSwatch(bool bAvailable);

    void tick(double time, double dt) override;
    void render() override;

    // Drawn after the item, before the check mark or lock.
    virtual void renderOverlay();
    virtual bool isSelected() = 0;

    bool bAvailable;
};
