// The game's start.
#include "career/GameMainMenu.h"

#include "career/ContextCareer.h"
#include "services/GameServices.h"

void GameMainMenu::onStartGame() { gameServices().pushScreen(new ContextCareer()); }
