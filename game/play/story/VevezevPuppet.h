// A chicken of the story's fleet: it bobs up to 2 units and flaps through the pictures of
// "vevezevPuppet" forth and back once a second, each puppet from its own random phase. Its
// owner moves its current position.
#pragma once

#include "math/V3.h"
#include "render/Renderable.h"

class Texture;

class VevezevPuppet : public Renderable {
public:
    // Start and current position (x, y, z); the phase is one draw of the shared generator.
    // Placed by its first tick.
    VevezevPuppet(float x, float y, float z);
    ~VevezevPuppet() override;

    // Phase on by dt, picture and bob from the triangle of the phase; no children are ticked.
    void tick(double time, double dt) override;

    V3 startPosition;
    V3 currentPosition;
    double rate = 1.0;
    float progress = 0.0f;
    Texture* texture = nullptr;
    float phase = 0.0f;
};
