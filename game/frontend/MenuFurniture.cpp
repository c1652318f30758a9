#include "frontend/MenuFurniture.h"

#include "global/Global.h"
#include "gui/BackButton.h"
#include "language/TextIds.h"
#include "screens/ContextMenu.h"
#include "screens/ContextMenuBackground.h"
#include "screens/ScreenServices.h"
#include "text/TextRenderable.h"

TextRenderable* addMenuTitle(ContextMenu& menu, const WString& title) {
    auto* text = new TextRenderable(0.0f, float(menu.cornerY), 0.0f, title, screen_services::fontLarge(), 0xffffffffu);
    text->flags += 0x10;
    menu.addChild(text);
    return text;
}

BackButton* addMenuBackButton(ContextMenu& menu) {
    auto* back = new BackButton(float(80 - menu.cornerX), float(-menu.cornerY), 0.0f, screen_services::text(TXT_BACK),
                                WString());
    back->setWidth(160);
    menu.addItem(back);
    return back;
}

void useMenuBackground(ContextMenu& menu) {
    menu.deleteOnPop = true;
    if (theGlobal) menu.underlay = theGlobal->backgroundContext;
}
