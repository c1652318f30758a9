// Clipped views of a reference sprite.
#include "render/RefQuadSkin.h"

#include "math/Easing.h"

namespace {

float lerp(float a, float b, float f) { return a + (b - a) * f; }

} // namespace

void RefQuadSkin::setSkinFromRefQuad(Quad* reference) {
    refQuad = reference;
    takeTextureOf(reference);
    getAnchorPoint(6);
}

void RefQuadSkin::clipHorizontal(float left, float right) {
    const Vertex* r = refQuad->vertexBuffer.vertexArray;
    const float fl = clamp01(left / refQuad->width);
    const float fr = clamp01(right / refQuad->width);
    Vertex* v = vertexBuffer.vertexArray;
    for (int i : {0, 2}) {
        v[i].x = lerp(r[0].x, r[1].x, fl);
        v[i].u = lerp(r[0].u, r[1].u, fl);
    }
    for (int i : {1, 3}) {
        v[i].x = lerp(r[1].x, r[0].x, fr);
        v[i].u = lerp(r[1].u, r[0].u, fr);
    }
    vertexBuffer.upload();
}

void RefQuadSkin::clipVertical(float top, float bottom) {
    const Vertex* r = refQuad->vertexBuffer.vertexArray;
    const float ft = clamp01(top / refQuad->height);
    const float fb = clamp01(bottom / refQuad->height);
    Vertex* v = vertexBuffer.vertexArray;
    for (int i : {0, 1}) {
        v[i].y = lerp(r[0].y, r[2].y, ft);
        v[i].v = lerp(r[0].v, r[2].v, ft);
    }
    for (int i : {2, 3}) {
        v[i].y = lerp(r[2].y, r[0].y, fb);
        v[i].v = lerp(r[2].v, r[0].v, fb);
    }
    vertexBuffer.upload();
}
