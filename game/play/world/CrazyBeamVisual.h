// The Positron Stream's beam: a strip tiled with "crazyBeam:0" along a three-point Bezier path
// whose middle and end tangents sway at random, so the beam writhes; long beams are straighter.
// The strip is half as wide at its ends as in the middle, and its texture runs along it four
// times a second. Local only: never registered.
#pragma once

#include <cstdint>

#include "fx/BeamVisual.h"
#include "interpolation/InterpolatedValue.h"
#include "world/BezierPath.h"

class TrailSkin;

class CrazyBeamVisual : public BeamVisual {
public:
    static constexpr int32_t kSegments = 32;
    static constexpr int32_t kLowDetailSegments = 16;

    CrazyBeamVisual();
    ~CrazyBeamVisual() override;

    // The tangent length of a beam of `length` on a display `displayHeight` pixels high:
    // length/2 + f (length/8 - length/2), f = length / displayHeight clamped to [0, 1].
    static float tangentLength(float length, float displayHeight);
    // The end tangent's angle for a sway angle: (cos b + 1) 0.5 pi/2 - pi/4, within +-pi/4.
    static float endAngle(float swayB);

    // Rebuilds the path through (0, 0), (length/2, 0) and (length, 0) and lays the strip on it;
    // bend and bHit do not change this beam.
    void setBeamShape(float length, float bend, bool bHit) override;
    // While shown: the sways move and pick new random angles when they arrive; the texture
    // runs along the beam (only where the game is shown). Then children and state.
    void tick(double time, double dt) override;

    TrailSkin* strip() const { return strip_; }

    BezierPath path;
    InterpolatedValue swayA{0.0f, 5.1f, 1, true, true};
    InterpolatedValue swayB{0.0f, 3.1f, 1, true, true};
    InterpolatedValue swayC{0.0f, 1.7f, 1, true, true}; // moves like the others; not used for the shape

private:
    TrailSkin* strip_ = nullptr; // owned as the skin
};
