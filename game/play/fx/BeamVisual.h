// The drawn part of a continuous beam that an outlet keeps as a child and reshapes every
// frame: the shape runs along the visual's local x axis from 0 to the length; the outlet
// places, turns and scales the visual itself. Local only: never registered.
#pragma once

#include "render/Renderable.h"

class BeamVisual : public Renderable {
public:
    // length: to the target's edge or the screen edge; bend: the outlet's wobble (0 without a
    // target); bHit: whether the beam ends on a target.
    virtual void setBeamShape(float length, float bend, bool bHit) = 0;
};
