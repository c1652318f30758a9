// The stand-in game object's factory.
#include "GameStandIn.h"

std::unique_ptr<GameHost> GameStandIn::create() { return std::make_unique<GameStandIn>(); }
