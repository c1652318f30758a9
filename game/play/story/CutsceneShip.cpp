// The story scenes' ship.
#include "story/CutsceneShip.h"

#include "player/Spaceship.h"
#include "services/GameServices.h"

CutsceneShip::CutsceneShip() : SpaceshipModel(gameServices().currentProfile()) {
    Spaceship::loadClassicTextures(this, 0);
}

CutsceneShip::~CutsceneShip() = default;
