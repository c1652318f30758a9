// One resource in the editor's resource picker: its image (the resource itself when it is a
// skin, a generic icon otherwise), its registered name, and whether the pointer is over it.
#pragma once

#include "base/WString.h"
#include "render/Renderable.h"

class EditorResourceTile : public Renderable {
public:
    EditorResourceTile(const WString& name, Skin* image);

    // Sets bHovered from the pointer of the screen the tile is on.
    void tick(double time, double dt) override;

    // The scale a tile of w x h pixels is shown at: half size up to 80 pixels in the larger
    // dimension, else shrunk to 40 pixels (64 x 32 -> 0.5, 81 x 81 -> 0.4938, 200 x 100 -> 0.2).
    static float tileScale(float w, float h);

    WString name;
    bool bHovered = false;
};
