// The minimal theme's metrics and its one generic frame.
#include "gui/GUIthemeMinimal.h"

#include "base/Fatal.h"
#include "gui/GUIitem.h"

GUIthemeMinimal::GUIthemeMinimal(FontQuad* themeFont) {
    itemHeight = 10;
    captionSpacing = 1;
    border = 0;
    for (int32_t& b : frameBorders) b = 3;
    font = themeFont;
}

void GUIthemeMinimal::setStyle(GUIitem* item, int32_t style) {
    if (style < 0 || style > 11) QOV_ERROR(u"Unhandled style");
    if (style == 0) return;
    applyTexture(item, style == 1 ? u"gui-invisible" : u"gui-minimal-generic");
}
