// The skin of a BeamStrip: the source sprite's texture repeated along a straight strip of a
// given length (one repeat per sprite width), scrolled along it by an offset.
#pragma once

#include "render/Quad.h"

class BeamStripSkin : public Quad {
public:
    explicit BeamStripSkin(Quad* source);

    // The strip's length in world units, centred on the origin (anchor 4 puts its start there);
    // rebuilds with the current scroll offset.
    void setLength(float length);
    // Moves the texture along the strip (in sprite widths) and rebuilds.
    void setScroll(float offset);

    float length = 0.0f;
    float scroll = 0.0f;
    float spriteWidth = 0.0f;
    float spriteHeight = 0.0f;

private:
    void rebuild();
};
