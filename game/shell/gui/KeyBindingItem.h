// The item of the control screens that shows the input bound to one control and, when
// pressed, waits for a new key or controller input in a capture box. A new code is taken from
// every other binding first, so that one input drives one control only.
#pragma once

#include <cstdint>

#include "gui/MenuItem.h"

class KeyBindingItem : public MenuItem {
public:
    KeyBindingItem(float x, float y, float z, int32_t* keyCode, const WString& caption, const WString& description);
    ~KeyBindingItem() override;

    // A press on the hovered item pushes the capture box; a code the box caught is stored on
    // the next tick (this screen is on top again by then) unless it is refused.
    void tick(double time, double dt) override;
    // The bound input's name, shrunk to fit the frame.
    void renderContent(const V3& position) override;

    // True for the codes no control may take: 0 (nothing), Escape, which the menus and the
    // capture box themselves need to leave the screen, and codes outside the input's range.
    static bool isRefusedCode(int32_t code);

    int32_t* keyCode; // a field of the configuration record
    int32_t pendingCode = 0;
};
