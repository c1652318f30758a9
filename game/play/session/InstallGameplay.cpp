// The game core's hooks.
#include "session/InstallGameplay.h"

#include "controller/GameHooks.h"
#include "hud/ContextBackground.h"
#include "hud/ContextHud.h"

void installGameplay() {
    GameHooks& hooks = gameHooks();
    hooks.createBackground = []() -> Context* { return new ContextBackground(); };
    hooks.createHud = []() -> Context* { return new ContextHud(); };
}
