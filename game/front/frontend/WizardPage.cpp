#include "frontend/WizardPage.h"

#include "frontend/MenuScreenParts.h"
#include "gui/BackButton.h"
#include "gui/MenuButton.h"
#include "language/TextIds.h"
#include "screens/ContextMenu.h"
#include "services/GameServices.h"

namespace wizard_page {

void setUp(ContextMenu& page, int32_t titleId) {
    menu_parts::useMenuBackground(page);
    menu_parts::addTitle(page, titleId);
}

void addCancelButton(ContextMenu& page) { menu_parts::addBackButton(page, TXT_CANCEL); }

MenuButton* addNextButton(ContextMenu& page, int32_t captionId) {
    MenuButton* next = menu_parts::addButton(page, captionId, -float(page.cornerY), float(page.cornerX) - 80.0f);
    next->setWidth(160);
    return next;
}

} // namespace wizard_page
