// The program's wiring: every hook through which a lower layer of the game reaches a higher
// one is installed here, in one place, so that no hook stays empty in the program (tests
// install their own).
#pragma once

// Installs every hook: the starfield's detail switch and the profiles' change notice (both
// read the game object while one exists), and the match-making screen's high-score screen and
// world map. Call once, before the game object is made; calling again changes nothing.
void installProgramHooks();
