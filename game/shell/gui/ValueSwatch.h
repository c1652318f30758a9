// The colour swatch of the paint shop: choosing it stores its 32-bit value into one field of
// the paint record, and it shows the check mark while the field holds that value.
#pragma once

#include <cstdint>

#include "gui/ColorSwatch.h"

class ValueSwatch : public ColorSwatch {
public:
    // The face is drawn in `face`; the field stays the caller's and must outlive the swatch.
    ValueSwatch(bool bAvailable, uint32_t* target, uint32_t value, uint32_t face);

    // Stores the value; no sound, no clicked flag.
    void onClicked() override;
    bool isSelected() override;

    uint32_t* target; // not owned
    uint32_t value;
};
