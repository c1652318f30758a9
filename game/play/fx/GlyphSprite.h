// One letter of an animated text block: it flies out from its line's centre to its place
// with a small overshoot, holds, and in its last quarter second stretches, flies outward and
// fades, then removes itself. Local only: never registered.
#pragma once

#include <cstdint>

#include "render/Renderable.h"

class Skin;

class GlyphSprite : public Renderable {
public:
    // The glyph image (not owned) in `colour` (its alpha is replaced by the animation), the
    // target point of the glyph's centre, the x of the line's centre, the glyph's place in the
    // line t in [-1, 1] (kept for the owner), the delay before it appears and its life from
    // then.
    GlyphSprite(Skin* glyph, uint32_t colour, float targetX, float targetY, float targetZ, float centreX, float t,
                double startDelay, double duration);
    ~GlyphSprite() override;

    // Counts its own time: flight in during [S, S + 0.25), hold, flight out during the last
    // 0.25 s of S + D, removal once S + D has passed.
    void tick(double time, double dt) override;

    // The flight-in curve at progress p in [0, 1]: sin(1.9634954 p) / sin(1.9634954), which
    // peaks at about 1.0824 near p = 0.8 and ends at 1.
    static float overshoot(float p);

    V3 target;
    float centreX = 0.0f;
    float t = 0.0f;
    double startDelay = 0.0;
    double duration = 0.0;
    double age = 0.0;
};
