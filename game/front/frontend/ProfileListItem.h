// The profile list of the players screen as the menu's keyboard navigation sees it: one
// anchor per profile row, so that the direction keys move the pointer from name to name. It
// draws nothing; the players screen draws the names.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "render/Renderable.h"
#include "screens/NavigableItem.h"

class ProfileListItem : public Renderable, public NavigableItem {
public:
    // Row i of the list: x from -150 to 150, y from 120 - 30 i (exclusive) to 150 - 30 i
    // (inclusive), centre line 135 - 30 i.
    static constexpr float kRowLeft = -150.0f;
    static constexpr float kRowRight = 150.0f;
    static constexpr float kFirstRowCentre = 135.0f;
    static constexpr float kRowHeight = 30.0f;

    // The row that holds the point, or -1 when none of the `rows` rows does.
    static int32_t rowAt(float x, float y, int32_t rows);

    // Anchor i: the left end of row i's centre line on the screen, for each existing profile.
    V3 getNavigationPoint(int index) override;
    bool isNavigationHidden() override { return bHidden; }
};
