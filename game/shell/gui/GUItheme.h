// A look for the property-editor widgets: their metrics, their font and the frame texture of
// each widget style. A widget copies font, border and frame borders from its theme when it is
// built, then lets the theme set its frame for its style.
#pragma once

#include <cstdint>

#include "base/WString.h"

class FontQuad;
class GUIitem;

class GUItheme {
public:
    virtual ~GUItheme() = default;
    // Gives the item the frame of the style (through GUIitem::setFrameTexture); a style above
    // 11 is fatal ("Unhandled style").
    virtual void setStyle(GUIitem* item, int32_t style) = 0;

    int32_t itemHeight = 0;
    int32_t captionSpacing = 0;
    int32_t border = 0;
    int32_t frameBorders[4] = {};
    FontQuad* font = nullptr; // not owned

protected:
    // The required texture of that name as the item's frame.
    static void applyTexture(GUIitem* item, const WString& textureName);
};
