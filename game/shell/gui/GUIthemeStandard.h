// The larger theme with ten framed styles (no widget of the program uses it yet).
#pragma once

#include "gui/GUItheme.h"

class GUIthemeStandard : public GUItheme {
public:
    // Height 20, caption spacing 3, border 1, frame borders 5, 5, 5, 5, the given font.
    explicit GUIthemeStandard(FontQuad* font);
    void setStyle(GUIitem* item, int32_t style) override;
};
