// Small pieces the front-end screens share: the title line at the top of a menu, the standard
// back button in the lower leading corner, and the shared menu backdrop.
#pragma once

#include <cstdint>

#include "base/WString.h"

class BackButton;
class ContextMenu;
class MenuButton;
class TextRenderable;

namespace menu_parts {

// The screen's title in the large font, white, vertically centred on the menu's top line.
TextRenderable* addTitle(ContextMenu& menu, int32_t textId);
TextRenderable* addTitle(ContextMenu& menu, const WString& title);
// A menu button of the standard width at (x, y), without a description.
MenuButton* addButton(ContextMenu& menu, int32_t textId, float y, float x = 0.0f);
MenuButton* addButton(ContextMenu& menu, const WString& caption, float y, float x = 0.0f);
// A back button of width 160 near the lower left corner (mirrored right to left).
BackButton* addBackButton(ContextMenu& menu, int32_t textId);
// Deleted when popped, over the shared menu backdrop (none without a game object).
void useMenuBackground(ContextMenu& menu);

} // namespace menu_parts
