// The small theme with one generic frame for every style: the level editor's property panels.
#pragma once

#include "gui/GUItheme.h"

class GUIthemeMinimal : public GUItheme {
public:
    // Height 10, caption spacing 1, border 0, frame borders 3, 3, 3, 3, the given font.
    explicit GUIthemeMinimal(FontQuad* font);
    void setStyle(GUIitem* item, int32_t style) override;
};
