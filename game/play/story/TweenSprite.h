// A sprite of a cut-scene whose position, angle, extra spin and size ease by themselves: a
// script starts a change and the sprite's tick carries it out. The flip signs mirror it.
#pragma once

#include <cstdint>

#include "interpolation/InterpolatedValue.h"
#include "interpolation/InterpolatedVector.h"
#include "math/V3.h"
#include "render/Renderable.h"

class Skin;

class TweenSprite : public Renderable {
public:
    explicit TweenSprite(Skin* skin = nullptr);
    ~TweenSprite() override;

    // The eased values move on and give the position, the rotation (angle + spin) and the
    // scale (times the flip signs); then the state and the children.
    void tick(double time, double dt) override;

    // An eased move from the current position to (x, y, z) in `seconds` along the curve.
    void moveTo(float x, float y, float z, int32_t type, double seconds);
    // Set at once (current, start and target alike).
    void setPositionNow(float x, float y, float z);
    void setScale(float s);
    using Renderable::setScale;

    V3 flip{1.0f, 1.0f, 1.0f};
    InterpolatedVector targetPosition;
    InterpolatedValue angle{0.0f, 1.0f, 1, true, true};
    InterpolatedValue spin{0.0f}; // not an angle: it may turn past a whole turn
    InterpolatedValue tweenScale{1.0f};
};
