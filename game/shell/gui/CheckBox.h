// The on/off item of the option screens: a small menu item bound to a caller's bool that a
// press flips at once; the check mark shows the bool's value.
#pragma once

#include "gui/MenuItem.h"

class CheckBox : public MenuItem {
public:
    CheckBox(float x, float y, float z, bool* value, const WString& caption, const WString& description);

    void tick(double time, double dt) override;
    void render() override;

    bool* value; // owned by the caller
};
