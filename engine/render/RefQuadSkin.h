// Shows a clipped part of a registered sprite (bars, growing beams): the vertices and
// texture coordinates are cut from the reference quad's own.
#pragma once

#include "render/Quad.h"

class RefQuadSkin : public Quad {
public:
    RefQuadSkin() = default;

    // Takes the reference's texture and rectangle and puts the origin at the middle of the
    // right edge.
    void setSkinFromRefQuad(Quad* reference);
    // Cuts `left` units off the left and `right` off the right edge (clamped to the quad).
    void clipHorizontal(float left, float right);
    // Cuts `top` units off the top and `bottom` off the bottom edge (clamped to the quad).
    void clipVertical(float top, float bottom);

    Quad* refQuad = nullptr;
};
