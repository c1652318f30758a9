// The spin box of the player's country: steps through the countries in the alphabetical order
// of their codes, jumps to the next code that begins with a typed letter, and on every change
// writes the country's code and the place of its capital into the configuration record.
#pragma once

#include <cstdint>

#include "gui/SpinBox.h"

class CountrySelector : public SpinBox {
public:
    // Bound to a position in countryOrder (0 to 240), 512 wide; rebuilds countryOrder.
    CountrySelector(float x, float y, float z, int32_t* countryPosition, const WString& caption,
                    const WString& description);

    void tick(double time, double dt) override;
    // valueText, shrunk to fit the frame.
    void renderContent(const V3& position) override;
    // "CODE (name)" of the bound position, the name in the current language.
    WString valueText() const;

    // Table indices by position: 0 first, then the countries in ascending order of their codes.
    static int32_t countryOrder[241];
    // The table index at a position (positions outside 0..240 count as 0).
    static int32_t countryAt(int32_t position);
};
