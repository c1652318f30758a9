// Where an item's caption stands for each caption location, shared by the menu items and the
// GUI items: its anchor beside, on or inside the item's frame, and its text placement.
#pragma once

#include <cstdint>

#include "math/V3.h"

struct CaptionPlacement {
    V3 anchor;            // from the item's centre, in the item's own units
    uint32_t flags = 0;   // the font's TEXT_ placement flags
    bool inside = false;  // the caption stands inside the frame and must fit its width
};

// The caption's place for a location: 4 left of the frame (its end at the anchor), 5 centred
// on the frame, 6 right of the frame, 8 above it; with `allowInside` also -4, -6 and -8
// inside the frame's left, right and top edges. `gap` lies between the caption and the edge.
// False for any other location.
bool placeCaption(int32_t location, float width, float height, float gap, bool allowInside,
                  CaptionPlacement& placement);
