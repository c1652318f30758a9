// The game core's hooks.
#include "session/InstallGameplay.h"

#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "hud/ContextBackground.h"
#include "hud/ContextHud.h"
#include "net/NetRole.h"
#include "overlay/ContextChatEntry.h"
#include "overlay/OverlayPause.h"
#include "persistence/SavegameSnapshot.h"
#include "player/PlayerObject.h"

void installGameplay() {
    GameHooks& hooks = gameHooks();
    hooks.createBackground = []() -> Context* { return new ContextBackground(); };
    hooks.createHud = []() -> Context* { return new ContextHud(); };
    hooks.createPauseOverlay = []() -> QovBase* {
        NetRole* role = NetRole::running();
        if (!role) return nullptr;
        auto* overlay = new OverlayPause();
        role->registerObject(overlay, 0);
        overlay->netPostReplicate();
        overlay->netPostReplicate2();
        return overlay;
    };
    hooks.createChatEntry = []() -> Context* { return new ContextChatEntry(); };
    hooks.createShip = [](QovBase* info) -> QovBase* { return PlayerObject::createFor(dynamic_cast<PlayerInfo*>(info)); };
    // The classes a saved game may hold.
    setSavegameClasses({&GameController::classRecord});
}

NetRoot* makeGameRoot(const SoloSession::Options& options) { return new MyRootObject(options.startWave); }

SoloSession::ControlScript testAutopilot() {
    return [](int64_t) {
        SoloControls controls;
        controls.mouseHeld[0] = true;
        return controls;
    };
}
