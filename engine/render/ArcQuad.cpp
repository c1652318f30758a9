// Arc-bent strips and the point mappings between the straight and the bent strip.
#include "render/ArcQuad.h"

#include <cmath>

#include "math/Angles.h"
#include "render/Texture.h"
#include "render/device/RenderDevice.h"

void ArcQuad::setupStrip() {
    vertexBuffer.setVertexCount(2 * segments);
    for (int32_t i = 0; i < vertexBuffer.vertices; ++i) {
        vertexBuffer.vertexArray[i].z = 0.0f;
        vertexBuffer.vertexArray[i].colour = 0xFFFFFFFFu;
    }
    fitToTexture();
}

void ArcQuad::fitToTexture() {
    if (!texture) return;
    width = (u1 - u0) * float(texture->width);
    height = std::fabs(v0 - v1) * float(texture->height);
    if (bRotated) std::swap(width, height);
    halfWidth = width / 2;
    halfHeight = height / 2;
    Vertex* v = vertexBuffer.vertexArray;
    for (int32_t i = 0; i < segments && 2 * i + 1 < vertexBuffer.vertices; ++i) {
        const float f = segments > 1 ? float(i) / float(segments - 1) : 0.0f;
        if (bRotated) {
            v[2 * i].v = v[2 * i + 1].v = v0 + f * (v1 - v0);
            v[2 * i].u = u0;
            v[2 * i + 1].u = u1;
        } else {
            v[2 * i].u = v[2 * i + 1].u = u1 + f * (u0 - u1);
            v[2 * i].v = v0;
            v[2 * i + 1].v = v1;
        }
    }
    rebuild();
}

void ArcQuad::setBend(float value) {
    if (std::fabs(value) < kMinBend) value = 0.0f;
    const int32_t frame = render_device::frameNumber();
    if (frameStamp < frame) {
        frameStamp = frame;
        previousBend = bend;
        previousRadius = radius;
    }
    if (value != bend) {
        bend = value;
        rebuild();
    }
}

void ArcQuad::rebuild() {
    Vertex* v = vertexBuffer.vertexArray;
    const float hw = halfWidth, hh = halfHeight;
    const bool bent = std::fabs(bend) >= kMinBend;
    if (bent) radius = width / bend;
    for (int32_t i = 0; i < segments && 2 * i + 1 < vertexBuffer.vertices; ++i) {
        const float f = segments > 1 ? float(i) / float(segments - 1) : 0.0f;
        if (bent) {
            const float a = bend * (1 - f) - kAnglePi / 2;
            const float c = std::cos(a), s = std::sin(a);
            v[2 * i].x = c * (radius - hh) - hw;
            v[2 * i].y = s * (radius - hh) + radius;
            v[2 * i + 1].x = c * (radius + hh) - hw;
            v[2 * i + 1].y = s * (radius + hh) + radius;
        } else {
            const float x = hw - 2 * hw * f;
            v[2 * i].x = x;
            v[2 * i].y = hh;
            v[2 * i + 1].x = x;
            v[2 * i + 1].y = -hh;
        }
    }
    vertexBuffer.upload();
}

V3* ArcQuad::getSizeCorner(V3* out) {
    *out = V3(-halfWidth, 2 * width / kAnglePi + halfHeight, 0.0f);
    return out;
}

V3 ArcQuad::bentPoint(float bend, float radius, float halfWidth, float x, float y) {
    const float a = bend * (x + halfWidth) / (2 * halfWidth) - kAnglePi / 2;
    const float d = radius - y;
    return V3(std::cos(a) * d - halfWidth, std::sin(a) * d + radius, 0.0f);
}

V3 ArcQuad::warpWith(float bendValue, float radiusValue, float x, float y) const {
    return bentPoint(bendValue, radiusValue, halfWidth, x, y);
}

V3 ArcQuad::unwarpWith(float bendValue, float radiusValue, float x, float y, float z) const {
    const float dx = x + halfWidth, dy = y - radiusValue;
    const float dist = std::sqrt(dx * dx + dy * dy);
    const float phi = std::atan2(dy, dx);
    if (bendValue < 0) return V3(2 * halfWidth * (phi - kAnglePi / 2) / bendValue - halfWidth, radiusValue + dist, z);
    return V3(2 * halfWidth * (phi + kAnglePi / 2) / bendValue - halfWidth, radiusValue - dist, z);
}

V3* ArcQuad::warpPoint(V3* out, float x, float y, float z) {
    *out = (std::fabs(bend) >= kMinBend && std::fabs(width) >= 0.0001f) ? warpWith(bend, radius, x, y) : V3(x, y, z);
    return out;
}

V3* ArcQuad::warpPointPrevious(V3* out, float x, float y, float z) {
    *out = (std::fabs(previousBend) >= kMinBend && std::fabs(width) >= 0.0001f)
               ? warpWith(previousBend, previousRadius, x, y)
               : V3(x, y, z);
    return out;
}

V3* ArcQuad::unwarpPoint(V3* out, float x, float y, float z) {
    *out = std::fabs(bend) < kMinBend ? V3(x, y, z) : unwarpWith(bend, radius, x, y, z);
    return out;
}

V3* ArcQuad::unwarpPointPrevious(V3* out, float x, float y, float z) {
    if (frameStamp != render_device::frameNumber()) return unwarpPoint(out, x, y, z);
    *out = std::fabs(previousBend) < kMinBend ? V3(x, y, z) : unwarpWith(previousBend, previousRadius, x, y, z);
    return out;
}
