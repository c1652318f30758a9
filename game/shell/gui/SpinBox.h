// The item that edits a bounded integer of the caller with a left and a right arrow inside
// its frame; the base of the text spin box and the slider. In right-to-left reading the
// arrows swap their meaning: the left one counts up.
#pragma once

#include <cstdint>

#include "gui/MenuItem.h"

class SpinBox : public MenuItem {
public:
    SpinBox(float x, float y, float z, int32_t* value, int32_t minimum, int32_t maximum, int32_t step,
            const WString& caption, const WString& description);
    ~SpinBox() override;

    // Every press on the hovered, enabled item steps the value when it lands within 50 units
    // of an arrow, clamps it into [minimum, maximum] and calls onClicked, arrow hit or not.
    void tick(double time, double dt) override;
    // The frame, then the arrows that lead somewhere, fading in with the highlight.
    void render() override;
    // Anchor 0 is the left arrow, 1 the right arrow.
    V3 getNavigationPoint(int32_t index) override;
    // The value as a number, centred.
    void renderContent(const V3& position) override;

    int32_t* value; // owned by the caller
    int32_t minimum;
    int32_t maximum;
    int32_t step;

private:
    // Where an arrow's press counts: 24 units inside the frame's edge on the item's axis.
    V3 arrowPoint(bool right);
};
