// The hero's ship as the story scenes show it: the profile-painted ship model on the classic
// textures, driven by the scene's eased values.
#pragma once

#include "player/SpaceshipModel.h"

class CutsceneShip : public SpaceshipModel {
public:
    // The current profile's paint; the classic textures loaded once more, which leaves the
    // ship with the classic model kind.
    CutsceneShip();
    ~CutsceneShip() override;
};
