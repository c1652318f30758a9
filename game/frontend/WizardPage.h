// The furniture that the pages of the network set-up share: a large white title at the top, a
// CANCEL button in the lower left corner that leaves the set-up, and a NEXT button in the
// lower right corner.
#pragma once

#include <cstdint>

class ContextMenu;
class MenuButton;

namespace wizard_page {

void addTitle(ContextMenu& page, int32_t textId);
void addCancelButton(ContextMenu& page);
MenuButton* addNextButton(ContextMenu& page);

} // namespace wizard_page
