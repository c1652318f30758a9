// The base of the GUI themes: the metrics, the font and the frame texture per widget style
// that the editor's GUI items take when they are built.
#pragma once

#include <cstdint>

class FontQuad;
class GUIitem;

class GUItheme {
public:
    virtual ~GUItheme() = default;
    // Gives the item the frame texture of the style (through GUIitem::setFrameTexture).
    virtual void setStyle(GUIitem* item, int32_t style) = 0;

    int32_t itemHeight = 0;
    int32_t captionSpacing = 0;
    int32_t border = 0;
    int32_t frameBorders[4] = {};
    FontQuad* font = nullptr; // not owned
};
