// Loading a planet's level for the game controller (GameHooks::loadLevel): the planet's level
// file, read from the level archive or from disk, refused with a console line when damaged.
#pragma once

#include <cstdint>
#include <vector>

#include "base/WString.h"

class LevelView;

// The level of the planet, or null when the planet has none, its file is missing or refused.
LevelView* loadPlanetLevel(int32_t planet);
// The bytes of a level file through the installed file manager, else from disk; false when
// it cannot be read.
bool readLevelBytes(const WString& name, std::vector<uint8_t>& bytes);

// The level editor's saves, played in place of the program's own levels of the same file name
// when the program was started with "--play-edited-levels" (a folder path ending in "/");
// empty: the program's own levels only. Every side of a game reads its own copy, so this is
// for games in one program.
inline WString editedLevelsFolder;
