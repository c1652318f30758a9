// A lightning or plasma strip: knots x 2 vertices cut from a reference sprite and laid along
// the skin's x axis, centred on its origin (anchor 4 puts the start at the origin). The knots
// wander sideways inside a sine envelope (jittering at random, flowing smoothly, or flat), the
// whole arc can bow to one side, and its thickness thins towards both ends by the taper.
#pragma once

#include <cstdint>

#include "render/StripQuad.h"

class ElectricityArcSkin : public StripQuad {
public:
    enum Mode : int32_t { JITTER = 0, SMOOTH = 1, FLAT = 2 };
    // The sideways reach of a knot at amplitude 1, as a share of the arc's length.
    static constexpr float kReachPerLength = 0.0625f;
    // How fast the smooth mode's wave runs along the arc (turns per second).
    static constexpr float kFlowRate = 1.5f;

    ElectricityArcSkin(int32_t mode, int32_t knots);

    // Takes the sprite's texture and rectangle; its height is the arc's full thickness.
    void setSourceQuad(Quad* reference);
    // Lays the knots over `length`: knot i at u = i / (knots - 1) lies
    // envelope(u) x amplitude x reach sideways (a fresh random share of it in the jitter mode,
    // a travelling wave in the smooth mode, nothing in the flat mode) plus the bow
    // bend x 0.125 x length x sin(pi u); uploads.
    void shapeArc(float length, float amplitude, float bend);
    // Jitters the knots again (jitter mode) or moves the wave on (smooth mode).
    void tick(double time, double dt) override;

    // The thickness at u along the arc, before the width scale: (1 - taper) + taper sin(pi u).
    float thicknessAt(float u) const;

    int32_t mode;
    float taper = 0.0f;
    float widthScale = 1.0f;
    float shapeValue = kReachPerLength;
    float amplitude = 1.0f;
    float textureOffset = 0.0f;
    float bend = 0.0f;
    float length = 0.0f;
    float sourceHeight = 0.0f;
    float phase = 0.0f;

private:
    void rebuild();
};
