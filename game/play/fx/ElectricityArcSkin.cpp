// Lightning and plasma strips.
#include "fx/ElectricityArcSkin.h"

#include <algorithm>
#include <cmath>

#include "effects/EffectRandom.h"
#include "math/Angles.h"

ElectricityArcSkin::ElectricityArcSkin(int32_t arcMode, int32_t knots)
    : StripQuad(std::max(knots, 2)), mode(arcMode) {}

void ElectricityArcSkin::setSourceQuad(Quad* reference) {
    if (!reference) return;
    copyTexture(reference);
    sourceHeight = reference->height;
}

float ElectricityArcSkin::thicknessAt(float u) const { return (1.0f - taper) + taper * std::sin(kAnglePi * u); }

void ElectricityArcSkin::shapeArc(float arcLength, float arcAmplitude, float arcBend) {
    length = arcLength;
    amplitude = arcAmplitude;
    bend = arcBend;
    rebuild();
}

void ElectricityArcSkin::tick(double time, double dt) {
    QovBase::tick(time, dt);
    if (mode == SMOOTH) phase = std::fmod(phase + float(dt) * kFlowRate, 1.0f);
    if (mode != FLAT) rebuild();
}

void ElectricityArcSkin::rebuild() {
    Vertex* v = vertexBuffer.vertexArray;
    const float reach = amplitude * shapeValue * length;
    float extent = 0.0f;
    for (int32_t i = 0; i < segments; ++i) {
        const float u = float(i) / float(segments - 1);
        const float envelope = std::sin(kAnglePi * u);
        float side = 0.0f;
        if (mode == JITTER) side = reach * envelope * (2.0f * effectRandom() - 1.0f);
        else if (mode == SMOOTH) side = reach * envelope * std::sin(kAngleTwoPi * (2.0f * u - phase));
        const float y = side + bend * 0.125f * length * envelope;
        const float half = 0.5f * sourceHeight * widthScale * thicknessAt(u);
        const float x = -0.5f * length + u * length;
        const float tu = u0 + u * (u1 - u0) + textureOffset;
        v[2 * i] = Vertex{x, y + half, 0.0f, 0xFFFFFFFFu, tu, v0};
        v[2 * i + 1] = Vertex{x, y - half, 0.0f, 0xFFFFFFFFu, tu, v1};
        extent = std::max(extent, std::fabs(y) + half);
    }
    width = length;
    height = 2.0f * extent;
    vertexBuffer.upload();
}
