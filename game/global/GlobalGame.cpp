// The game object's main menu.
#include "global/GlobalGame.h"

#include "base/Log.h"
#include "screens/ContextManager.h"

Context* (*GlobalGame::mainMenuMaker)(Global& global) = nullptr;

void GlobalGame::createMainMenu() {
    Context* menu = mainMenuMaker ? mainMenuMaker(*this) : nullptr;
    if (!menu) {
        QOV_LOG(u"No main menu in this build; an empty screen stands in.");
        menu = new Context();
        menu->deleteOnPop = true;
        menu->closeOnEscape = false;
    }
    contextManager->pushContext(menu);
}

std::unique_ptr<GameHost> GlobalGame::create() { return std::make_unique<GlobalGame>(); }
