// What the pages of the network set-up add to the option screens' furniture: a CANCEL button
// in the lower left corner that leaves the set-up, and a NEXT (or FINISH) button in the lower
// right corner.
#pragma once

#include <cstdint>

#include "language/TextIds.h"

class ContextMenu;
class MenuButton;

namespace wizard_page {

// Deleted when popped, over the menu backdrop, with the page's title.
void setUp(ContextMenu& page, int32_t titleId);
void addCancelButton(ContextMenu& page);
// The button that leads on, captioned NEXT unless the page names another text.
MenuButton* addNextButton(ContextMenu& page, int32_t captionId = TXT_NEXT);

} // namespace wizard_page
