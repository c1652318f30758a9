// The slowly drifting starfield behind the menu screens: the game object's shared underlay,
// which screens assign to themselves and never delete.
#pragma once

#include "screen/ContextBlender.h"

class ContextMenuBackground : public ContextBlender {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Its one child is the present episode's starfield.
    ContextMenuBackground();
    // The registered name of the starfield's picture, which the title and every menu draw
    // from their first frame.
    static constexpr const char16_t* kStarfieldPicture = u"starfieldRax";
    // The children, then the camera's reference point drifts 16 units per second along y.
    void tickContents(double time, double dt) override;
};
