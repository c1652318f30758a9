// A ring that spreads from a point and fades: its progress runs from 0 to 1 at its rate; its
// radius stays 0 until the progress passes the delay fraction and then grows to the full
// radius over the rest of the life, while the colour's alpha falls to nothing; at progress 1
// the ring removes itself. The band is the skin laid round the ring, widthFactor times the
// skin's width thick (never wider than the radius reached). Local only, never registered.
#pragma once

#include <cstdint>

#include "render/Renderable.h"

class MeshSkin;
class Quad;
class Skin;

class ExpandingRing : public Renderable {
public:
    // 64 x 6 knots, 32 x 2 at detail 0. A null skin (runs without resources) draws nothing
    // but keeps the same life.
    ExpandingRing(Skin* skin, int32_t widthFactor, float x, float y, float z, uint32_t colour, float radius,
                  double delay, double rate);
    ~ExpandingRing() override;

    void tick(double time, double dt) override;
    // The radius at a progress, by the delay and the two flags.
    float radiusAt(double p) const;

    float maxRadius;
    float bandWidth;
    uint32_t baseColour;
    double delay;
    double rate;
    double progress = 0.0;
    // The radius runs from the full radius back to 0.
    bool bReversed = false;
    // The growth eases in (quadratic) instead of running evenly.
    bool bEased = false;

private:
    void layout(float r);

    MeshSkin* mesh_ = nullptr; // owned as the skin
    Quad* quad_ = nullptr;     // not owned
};
