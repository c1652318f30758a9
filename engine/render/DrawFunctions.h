// Untextured drawing for debug displays and GUI pieces: a filled rectangle, a rectangle
// outline and a line, each through a temporary vertex buffer in world units with the
// identity world transform. They change no texture stage state.
#pragma once

#include <cstdint>

#include "render/Vertex.h"

struct DrawRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

struct DrawSegment {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
};

void drawFilledRect(const DrawRect& rect, uint32_t color);
void drawRectOutline(const DrawRect& rect, uint32_t color);
// An end colour of 0 draws the whole line in the start colour.
void drawLine(const DrawSegment& segment, uint32_t startColor, uint32_t endColor);
// Any untextured primitive (a PRIMITIVE_ type of VertexBuffer.h) of `count` vertices.
void drawUntextured(const Vertex* vertices, int32_t count, int32_t primitiveType);
// Switches the device's alpha blending on or off (nothing without a device), for drawing
// that must replace what lies below it rather than blend with it.
void setAlphaBlending(bool on);
// Clears the whole render target to the colour (depth 1.0, stencil 0); nothing without a device.
void clearRenderTarget(uint32_t color);
