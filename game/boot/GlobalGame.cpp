// The game object's main menu and language selection.
#include "GlobalGame.h"

#include "career/GameMainMenu.h"
#include "frontend/ContextLanguageSelect.h"
#include "screens/ContextManager.h"

Context* (*GlobalGame::mainMenuMaker)(Global& global) = nullptr;

void GlobalGame::createMainMenu() {
    contextManager->pushContext(mainMenuMaker ? mainMenuMaker(*this) : new GameMainMenu());
}

Context* GlobalGame::createLanguageSelection() { return new ContextLanguageSelect(); }

int32_t GlobalGame::autodetectLanguage() { return ContextLanguageSelect::autodetectLanguage(); }

std::unique_ptr<GameHost> GlobalGame::create() { return std::make_unique<GlobalGame>(); }
