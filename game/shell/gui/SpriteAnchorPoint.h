// The navigation anchor shared by the selectable pictures of the menus (the career medals,
// the language flags): one anchor, the picture's own position, while it can be selected.
#pragma once

#include <cstdint>

#include "math/V3.h"

class Renderable;

// Anchor `index` of the picture in screen coordinates: its position through the camera of
// its screen for index 0 while `selectable`; (-1, -1, -1) otherwise and for every other index.
V3 getSpriteAnchorPoint(Renderable& sprite, bool selectable, int32_t index);
