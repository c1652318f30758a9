// The front-end screens' shared pieces.
#include "frontend/MenuScreenParts.h"

#include "font/FontQuad.h"
#include "gui/BackButton.h"
#include "gui/MenuItem.h"
#include "screens/ContextMenu.h"
#include "screens/ScreenServices.h"
#include "text/TextRenderable.h"

namespace menu_parts {

bool takeClick(MenuItem* item) {
    if (!item || !item->bClicked) return false;
    item->bClicked = false;
    return true;
}

TextRenderable* addTitle(ContextMenu& menu, int32_t textId) {
    auto* title = new TextRenderable(0.0f, float(menu.cornerY), 0.0f, screen_services::text(textId),
                                     screen_services::fontLarge(), 0xffffffffu);
    title->flags |= TEXT_MIDDLE;
    menu.addChild(title);
    return title;
}

BackButton* addBackButton(ContextMenu& menu, int32_t textId) {
    auto* back =
        new BackButton(float(80 - menu.cornerX), float(-menu.cornerY), 0.0f, screen_services::text(textId), WString());
    back->setWidth(160);
    menu.addItem(back);
    return back;
}

} // namespace menu_parts
