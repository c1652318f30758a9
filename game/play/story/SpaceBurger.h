// The burger of the story, cycling through the first three frames of "spaceBurger" sixteen
// times a second. Local only.
#pragma once

#include "render/Renderable.h"

class Texture;

class SpaceBurger : public Renderable {
public:
    // No skin until the first tick.
    SpaceBurger();
    ~SpaceBurger() override;

    // Frame trunc(16 x time) mod 3, at most the texture's last skin.
    void tick(double time, double dt) override;

    Texture* texture = nullptr; // not owned
};
