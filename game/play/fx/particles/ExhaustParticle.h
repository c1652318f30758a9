// One spark of a ship's engine flame: it streams from a start point to an end point as its
// phase runs from 0 to 1, fading as it goes. Owned and drawn by SpaceshipExhaust, which
// restarts it; never in the object tree. Local only.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "render/Renderable.h"

class ExhaustParticle : public Renderable {
public:
    // The "particleExhaust:0" sprite (none without the program's data), exempt from culling.
    ExhaustParticle();
    ~ExhaustParticle() override;

    float phase = 0.0f;
    uint8_t startAlpha = 255;
    V3 startPoint;
    V3 endPoint;
    float rate = 1.3f; // phase per second
};
