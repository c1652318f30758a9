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
// The test autopilot's guns, for unattended runs that must finish waves: from the server, at
// least the given damage at every enemy a player's bullet may hit now (one circle each:
// enabled, on screen, owner awake; a boss only once it has come in and shown its first
// attacks), as heavy ion shots of the first player made at the circle
// and hitting it through the bullets' own every-side hit call. So the damage, the deaths,
// points, counts and shot statistics agree on every side, and nothing is simply deleted.
// Nothing without a server, a game or a player.
void testAutopilotVolley(NetRole* server, int32_t damage);
// The unattended runs' volley strength and rhythm (every so many server frames): enough to
// bring down the sturdiest birds of the late planets in a few volleys, and each boss once it
// has shown its first attacks.
constexpr int32_t kTestAutopilotVolleyDamage = 20000;
constexpr int64_t kTestAutopilotVolleyEvery = 4;
