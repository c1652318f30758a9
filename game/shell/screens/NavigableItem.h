// What keyboard and controller navigation of a menu needs of a GUI item: its anchor points
// in screen coordinates, and whether it is hidden. The menu items implement it; the menu
// holds its items only through weak references and this interface.
#pragma once

#include "math/V3.h"

class NavigableItem {
public:
    virtual ~NavigableItem() = default;
    // Anchor number `index` in screen coordinates, or (-1, -1, -1) past the last anchor.
    virtual V3 getNavigationPoint(int index) = 0;
    // Hidden items are not offered to navigation.
    virtual bool isNavigationHidden() = 0;
};
