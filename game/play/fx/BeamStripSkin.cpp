// Straight repeating strips.
#include "fx/BeamStripSkin.h"

#include <cmath>

BeamStripSkin::BeamStripSkin(Quad* source) {
    if (!source) return;
    copyTexture(source);
    spriteWidth = std::fabs(source->width);
    spriteHeight = source->height;
}

void BeamStripSkin::setLength(float newLength) {
    length = newLength;
    rebuild();
}

void BeamStripSkin::setScroll(float offset) {
    scroll = offset;
    rebuild();
}

void BeamStripSkin::rebuild() {
    const float repeats = spriteWidth > 0.0f ? length / spriteWidth : 1.0f;
    const float du = u1 - u0;
    const float start = u0 + scroll * du;
    width = length;
    height = spriteHeight;
    Vertex* v = vertexBuffer.vertexArray;
    const float xs[4] = {-length / 2, length / 2, -length / 2, length / 2};
    const float ys[4] = {spriteHeight / 2, spriteHeight / 2, -spriteHeight / 2, -spriteHeight / 2};
    const float us[4] = {start, start + repeats * du, start, start + repeats * du};
    const float vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) v[i] = Vertex{xs[i], ys[i], 0.0f, 0xFFFFFFFFu, us[i], vs[i]};
    vertexBuffer.upload();
}
