// The game's start.
#include "frontend/GameMainMenu.h"

void GameMainMenu::onStartGame() {
    // pushes ContextCareer once it exists
}
