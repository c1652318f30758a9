// One of the artifacts won on the water, cave and storm planets (kinds 0 to 2), or the device
// assembled from them (kind 3): skin `kind` of the texture "artifacts", fading in over a second
// and hovering gently. Shown over the play field on the clients when a planet is cleared and
// removed with the next change of scenery. Local only: never registered.
#pragma once

#include <cstdint>

#include "render/Renderable.h"

class ArtifactDisplay : public Renderable {
public:
    static constexpr int32_t kKinds = 4;
    static constexpr double kFadeInTime = 1.0;
    static constexpr float kHoverHeight = 8.0f;  // units up and down
    static constexpr float kHoverRate = 1.5f;    // radians per second

    // A kind outside 0 to 3 is a broken invariant (the game only asks for those).
    explicit ArtifactDisplay(int32_t kind);
    ~ArtifactDisplay() override;

    void tick(double time, double dt) override;

    int32_t kind;
    double age = 0.0;
    V3 restPosition;
};
