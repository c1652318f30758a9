// One flake of a snow field: a sprite frame with its own place and phase, owned by the field's
// array rather than by the object tree.
#pragma once

#include "render/Renderable.h"

class SnowFlake : public Renderable {
public:
    SnowFlake();
    ~SnowFlake() override;

    float phase = 0.0f; // radians in [0, 2 pi): where the flake stands in its frame cycle
    float x = 0.0f;     // the flake's own place, copied into its position every tick
    float y = 0.0f;
    float z = 0.0f;
};
