// The standard theme's metrics and its table of frame textures by style.
#include "gui/GUIthemeStandard.h"

#include <algorithm>

#include "base/Fatal.h"
#include "gui/GUIitem.h"

GUIthemeStandard::GUIthemeStandard(FontQuad* themeFont) {
    itemHeight = 20;
    captionSpacing = 3;
    border = 1;
    for (int32_t& b : frameBorders) b = 5;
    font = themeFont;
}

void GUIthemeStandard::setStyle(GUIitem* item, int32_t style) {
    static const char16_t* const textures[] = {
        nullptr,
        u"gui-invisible",
        u"gui-standard-generic",
        u"gui-standard-thickframe",
        u"gui-standard-thinframe",
        u"gui-standard-groove",
        u"gui-standard-panel-bevelinner",
        u"gui-standard-editbox",
        u"gui-standard-button",
        u"gui-standard-button-nogroove",
        u"gui-standard-tab",
        u"gui-standard-tab-selected",
    };
    if (style < 0 || style > 11) QOV_ERROR(u"Unhandled style");
    if (style == 0) return;
    if (style == 10 || style == 11) {
        const int32_t tabBorders[4] = {10, 5, 5, 10};
        std::copy(tabBorders, tabBorders + 4, item->frameBorders);
    }
    applyTexture(item, textures[style]);
    // Widgets built on this theme after a thick frame copy its border of 2.
    if (style == 3) border = 2;
}
