// Sprite quads: sizing, texture coordinates and the four-vertex draw.
#include "render/Quad.h"

#include <cmath>

#include "render/Renderable.h"
#include "render/Texture.h"

QOV_RUNTIME_CLASS(Quad, Skin, qovFactory<Quad>)

Quad::Quad() { vertexBuffer.setVertexCount(4); }

void Quad::setSize(float w, float h) {
    width = w;
    height = h;
    Vertex* v = vertexBuffer.vertexArray;
    const float xs[4] = {-w / 2, w / 2, -w / 2, w / 2};
    const float ys[4] = {h / 2, h / 2, -h / 2, -h / 2};
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {v0, v0, v1, v1};
    // Strip-like subclasses may hold fewer than four vertices; only those that exist change.
    const int count = vertexBuffer.vertices < 4 ? vertexBuffer.vertices : 4;
    for (int i = 0; i < count; ++i) {
        v[i].x = xs[i];
        v[i].y = ys[i];
        v[i].z = 0.0f;
        v[i].colour = 0xFFFFFFFFu;
        if (bPixelMapped && texture) {
            v[i].u = (xs[i] - pixelOffset.x) / float(texture->width);
            v[i].v = (-ys[i] - pixelOffset.y) / float(texture->height);
        } else {
            v[i].u = us[i];
            v[i].v = vs[i];
        }
    }
    vertexBuffer.upload();
}

void Quad::fitToTexture() {
    if (!texture) return;
    setSize((u1 - u0) * float(texture->width), std::fabs(v0 - v1) * float(texture->height));
}

void Quad::setSourceRect(const ImageRect& rect) {
    sourceRect = rect;
    texture->getTexCoords(rect, u0, v0, u1, v1);
    fitToTexture();
}

void Quad::takeTextureOf(Quad* other) {
    texture = other->texture;
    fitToTexture();
    u0 = other->u0;
    v0 = other->v0;
    u1 = other->u1;
    v1 = other->v1;
    fitToTexture();
}

void Quad::copyTexture(Quad* other) {
    takeTextureOf(other);
    Vertex* v = vertexBuffer.vertexArray;
    for (int32_t i = 0; i + 1 < vertexBuffer.vertices; i += 2) {
        v[i].v = v0;
        v[i + 1].v = v1;
        v[i].colour = 0xFFFFFFFFu;
        v[i + 1].colour = 0xFFFFFFFFu;
    }
}

void Quad::draw(Renderable* renderable) {
    if (vertexBuffer.vertices <= 0) return;
    vertexBuffer.vertexArray[0].colour = renderable->color;
    // A plain quad has four vertices; strips and rings built on it draw all of theirs.
    vertexBuffer.draw(texture, PRIMITIVE_TRIANGLESTRIP, 0, vertexBuffer.vertices);
}
