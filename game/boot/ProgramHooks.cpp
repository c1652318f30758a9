// The hooks the program installs, and what each one does.
#include "ProgramHooks.h"

#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "core/Console.h"
#include "frontend/ContextHighscores.h"
#include "global/Global.h"
#include "hud/GalleryCommand.h"
#include "input/QovInput.h"
#include "netgame/ContextNetManager.h"
#include "netgame/ServerListener.h"
#include "persistence/ProfileManager.h"
#include "scene/WorldMap.h"
#include "screens/ContextManager.h"
#include "session/InstallGameplay.h"
#include "util/CommandLine.h"

void installProgramHooks() {
    installGameplay();
    // The ship steers to the pointer as the screen stack's pointer screen sees it.
    gameHooks().pointerPosition = []() -> V3 {
        if (theGlobal && theGlobal->contextManager && theGlobal->contextManager->pointerContext)
            return theGlobal->contextManager->pointerContext->mouse;
        const QovInput* input = QovInput::installed();
        return input ? input->mousePos : V3();
    };
    // The row a finished solo game entered is the one the high-score screen marks.
    gameHooks().highscoreEntered = [](int32_t row) {
        if (theGlobal) theGlobal->lastHighscoreIndex = row;
    };
    // A new current profile has other scores: the row marked as the last one entered is gone.
    ProfileManager::currentProfileChangedHook = [] {
        if (theGlobal) theGlobal->lastHighscoreIndex = -1;
    };
    // The servers of this program play the game; their system messages go to its players.
    ServerListener::rootMaker = [] { return makeGameRoot(SoloSession::Options()); };
    // A test switch, for end-to-end tests only and never part of a configuration: with
    // "--test-autopilot" on the command line the players' ships take no damage and the test
    // autopilot's volleys shoot every enemy down as it comes on screen (solo-run's --autopilot),
    // so that waves play to their ends unattended.
    if (hasCommandLineArgument(u"--test-autopilot")) {
        ServerListener::rootMaker = [] {
            SoloSession::Options options;
            options.bInvincibleShips = true;
            return makeGameRoot(options);
        };
        ServerListener::beforeTick = [](Server* server) {
            static int64_t ticks = 0;
            if (ticks++ % kTestAutopilotVolleyEvery == 0) testAutopilotVolley(server, kTestAutopilotVolleyDamage);
        };
    }
    ServerListener::systemMessage = [](NetRoot* root, bool beep, const WString& text) {
        if (auto* game = dynamic_cast<MyRootObject*>(root)) game->addSystemMessage(beep, text);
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
