// The program's wiring: every hook through which a lower layer of the game reaches a higher
// one is installed here, in one place, so that no hook stays empty in the program (tests
// install their own).
#pragma once

// Installs every hook: the gameplay's, the profiles' change notice (read by the game object
// while one exists), and the match-making screen's high-score screen and world map. What the
// lower layers read of the game object itself comes through its services, which the game
// object installs while it lives. Call once, before the game object is made; calling again
// changes nothing.
void installProgramHooks();
