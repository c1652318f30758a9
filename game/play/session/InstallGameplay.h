// Wires the game core's hooks to the classes above it (the background and HUD screens). The
// program, the solo runs and every gameplay test call it once before a game starts; the
// game object adds the hooks that reach the player's profile, settings and screens.
#pragma once

void installGameplay();
