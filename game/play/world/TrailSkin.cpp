// Strips along paths.
#include "world/TrailSkin.h"

#include <algorithm>
#include <cmath>

#include "math/Angles.h"
#include "world/BezierPath.h"

TrailSkin::TrailSkin(int32_t n) : StripQuad(n) {}

void TrailSkin::setTexture(Quad* sprite) {
    if (!sprite) return;
    copyTexture(sprite);
    spriteWidth = std::fabs(sprite->width);
    spriteHeight = sprite->height;
}

void TrailSkin::buildAlongPath(float from, float to, float lowest, float highest) {
    if (!path || path->isEmpty() || segments < 1) return;
    Vertex* v = vertexBuffer.vertexArray;
    float extentX = 0.0f, extentY = 0.0f;
    for (int32_t i = 0; i < segments; ++i) {
        const float t = segments > 1 ? static_cast<float>(i) / static_cast<float>(segments - 1) : 0.0f;
        const float d = std::clamp(from + (to - from) * t, lowest, highest);
        V3 p;
        float h = 0.0f;
        path->evaluate(&p, d, &h, false, false);
        float w = spriteHeight * widthScale * ((1.0f - taper) + taper * std::sin(kAnglePi * t));
        const float ramp = spriteHeight * startRamp;
        if (ramp > 0.0f) w *= std::clamp((d - lowest) / ramp, 0.0f, 1.0f);
        const float nx = -std::sin(h), ny = std::cos(h);
        const float left = 2.0f * w * sideSplit, right = 2.0f * w * (1.0f - sideSplit);
        float u = bTiled && spriteWidth > 0.0f ? u0 + (d - from) / spriteWidth * (u1 - u0) : u0 + t * (u1 - u0);
        u += textureOffset;
        Vertex& a = v[2 * i];
        Vertex& b = v[2 * i + 1];
        a.x = p.x + nx * left;
        a.y = p.y + ny * left;
        b.x = p.x - nx * right;
        b.y = p.y - ny * right;
        a.z = b.z = 0.0f;
        a.u = b.u = u;
        a.v = v0;
        b.v = v1;
        extentX = std::max({extentX, std::fabs(a.x), std::fabs(b.x)});
        extentY = std::max({extentY, std::fabs(a.y), std::fabs(b.y)});
    }
    // The rectangle the bounds and culling use: around the origin, holding every vertex.
    width = 2.0f * extentX;
    height = 2.0f * extentY;
    vertexBuffer.upload();
}
