// The default mouse pointer: the "mousePointer" texture's skins are the frames of a press
// animation (skin 0 released); it follows the pointer of the context that draws it.
#pragma once

#include "render/Renderable.h"

class Texture;

class MousePointer : public Renderable {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Takes the texture registered as "mousePointer"; without one the pointer draws nothing.
    MousePointer();

    void tick(double time, double dt) override;

    Texture* texture = nullptr;
    float pressed = 0.0f; // 0 released .. 1 pressed
};
