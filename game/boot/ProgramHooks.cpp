// The hooks the program installs, and what each one does.
#include "ProgramHooks.h"

#include "core/Console.h"
#include "frontend/ContextHighscores.h"
#include "global/Global.h"
#include "hud/GalleryCommand.h"
#include "netgame/ContextNetManager.h"
#include "persistence/ProfileManager.h"
#include "scene/Starfield.h"
#include "scene/WorldMap.h"
#include "screens/ContextManager.h"
#include "session/InstallGameplay.h"

void installProgramHooks() {
    installGameplay();
    Starfield::isDetailOff = [] { return theGlobal && theGlobal->config.detailLevel == 0; };
    // A new current profile has other scores: the row marked as the last one entered is gone.
    ProfileManager::currentProfileChangedHook = [] {
        if (theGlobal) theGlobal->lastHighscoreIndex = -1;
    };
    // A solo game that ends lost shows the high scores.
    ContextNetManager::highscoresMaker = []() -> Context* { return new ContextHighscores(); };
    // The matched player's place: the map below the messages, the pin at the place.
    ContextNetManager::worldMapMaker = [](const float location[3]) -> Renderable* {
        auto* map = new WorldMap(0.0f, -140.0f, 0.0f, 0.25f, 1);
        map->placePushpin(location[0], location[1], location[2]);
        return map;
    };
    // The console's scenery and effect galleries go on top of the screen stack.
    Console::gameCommand = [](const WString& command) {
        Context* screen = makeGalleryScreen(command);
        if (!screen) return false;
        if (theGlobal && theGlobal->contextManager)
            theGlobal->contextManager->pushContext(screen);
        else
            delete screen;
        return true;
    };
}
