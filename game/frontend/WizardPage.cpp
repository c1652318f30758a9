#include "frontend/WizardPage.h"

#include "global/Global.h"
#include "gui/BackButton.h"
#include "gui/MenuButton.h"
#include "language/TextIds.h"
#include "screens/ContextMenu.h"
#include "screens/ScreenServices.h"
#include "text/TextRenderable.h"

namespace wizard_page {

void addTitle(ContextMenu& page, int32_t textId) {
    auto* title = new TextRenderable(0.0f, float(page.cornerY), 0.0f, screen_services::text(textId),
                                     screen_services::fontLarge(), 0xffffffffu);
    title->flags += 0x10; // centred vertically on the line
    page.addChild(title);
}

void addCancelButton(ContextMenu& page) {
    auto* back = new BackButton(80.0f - float(page.cornerX), -float(page.cornerY), 0.0f,
                                screen_services::text(TXT_CANCEL), WString());
    back->setWidth(160);
    page.addItem(back);
}

MenuButton* addNextButton(ContextMenu& page) {
    auto* next = new MenuButton(float(page.cornerX) - 80.0f, -float(page.cornerY), 0.0f,
                                screen_services::text(TXT_NEXT), WString());
    next->setWidth(160);
    page.addItem(next);
    return next;
}

} // namespace wizard_page
