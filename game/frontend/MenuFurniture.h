// What every option screen has around its items: the title at the top in the large font and
// the Back button in the lower left corner (mirrored in right-to-left reading by the item).
#pragma once

#include <cstdint>

#include "base/WString.h"

class ContextMenu;
class TextRenderable;
class BackButton;

// The title, white, vertically centred on the menu's upper extent; added as a plain child.
TextRenderable* addMenuTitle(ContextMenu& menu, const WString& title);
// A Back button of width 160 near the lower left corner, added as a navigable item.
BackButton* addMenuBackButton(ContextMenu& menu);
// The menu backdrop that option screens draw under themselves (null without a game object).
void useMenuBackground(ContextMenu& menu);
