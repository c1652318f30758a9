// A spin box that shows its integer as a row of bars and re-applies the settings on every
// press, so that a volume or dead-zone change takes effect at once.
#pragma once

#include "gui/SpinBox.h"

class Slider : public SpinBox {
public:
    // Step 1; the option screens use the range 0 to 24.
    Slider(float x, float y, float z, int32_t* value, int32_t minimum, int32_t maximum, const WString& caption,
           const WString& description);

    // One "|" per unit of the value, 7 apart from x = -84 (mirrored right to left).
    void renderContent(const V3& position) override;
    // Sets the clicked flag, plays "mouseClick" and applies the configuration, video mode kept.
    void onClicked() override;
};
