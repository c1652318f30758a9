// The front-end screens' shared pieces.
#include "frontend/MenuScreenParts.h"

#include "font/FontQuad.h"
#include "global/Global.h"
#include "gui/BackButton.h"
#include "gui/MenuButton.h"
#include "screens/ContextMenu.h"
#include "screens/ContextMenuBackground.h"
#include "services/GameServices.h"
#include "text/TextRenderable.h"

namespace menu_parts {

TextRenderable* addTitle(ContextMenu& menu, int32_t textId) { return addTitle(menu, GameServices::text(textId)); }

TextRenderable* addTitle(ContextMenu& menu, const WString& text) {
    auto* title =
        new TextRenderable(0.0f, float(menu.cornerY), 0.0f, text, gameServices().font(FONT_LARGE), 0xffffffffu);
    title->flags |= TEXT_MIDDLE;
    menu.addChild(title);
    return title;
}

MenuButton* addButton(ContextMenu& menu, int32_t textId, float y, float x) {
    return addButton(menu, GameServices::text(textId), y, x);
}

MenuButton* addButton(ContextMenu& menu, const WString& caption, float y, float x) {
    auto* button = new MenuButton(x, y, 0.0f, caption, WString());
    menu.addItem(button);
    return button;
}

BackButton* addBackButton(ContextMenu& menu, int32_t textId) {
    auto* back =
        new BackButton(float(80 - menu.cornerX), float(-menu.cornerY), 0.0f, GameServices::text(textId), WString());
    back->setWidth(160);
    menu.addItem(back);
    return back;
}

void useMenuBackground(ContextMenu& menu) {
    menu.deleteOnPop = true;
    if (theGlobal) menu.underlay = theGlobal->backgroundContext;
}

} // namespace menu_parts
