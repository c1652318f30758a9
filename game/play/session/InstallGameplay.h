// Wires the game core's hooks to the classes above it (the background and HUD screens). The
// program, the solo runs and every gameplay test call it once before a game starts; the
// game object adds the hooks that reach the player's profile, settings and screens.
#pragma once

#include "session/SoloSession.h"

class NetRole;
class NetRoot;

void installGameplay();
// The game's root object for a session's server, starting at the session's wave when it names one.
NetRoot* makeGameRoot(const SoloSession::Options& options);
// The controls of the test autopilot: for now it holds fire and flies nowhere, which is all
// the stand-in waves need (they finish at once); it learns to fly and aim with the ships.
SoloSession::ControlScript testAutopilot();
// The test autopilot's guns until the ships carry weapons: on the server, one volley of the
// given damage at every live enemy within the visible area, through the enemies' own damage
// (as a hit deals it), so that enemies die as shot ones do, with their deaths, points and
// counts, and are never simply deleted. Nothing without a server or a game.
void testAutopilotVolley(NetRole* server, int32_t damage);
