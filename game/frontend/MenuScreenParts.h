// Small pieces the front-end screens share: reading a button's click, the title line at the
// top of a menu, and the standard back button in the lower leading corner.
#pragma once

#include <cstdint>

#include "base/WString.h"

class BackButton;
class ContextMenu;
class MenuItem;
class TextRenderable;

namespace menu_parts {

// Reads and clears an item's clicked flag; false for null.
bool takeClick(MenuItem* item);
// The screen's title in the large font, white, vertically centred on the menu's top line.
TextRenderable* addTitle(ContextMenu& menu, int32_t textId);
// A back button of width 160 near the lower left corner (mirrored right to left).
BackButton* addBackButton(ContextMenu& menu, int32_t textId);

} // namespace menu_parts
