// Loading a planet's level for the game controller (GameHooks::loadLevel): the planet's level
// file, read from the level archive or from disk, refused with a console line when damaged. An
// edited level that is refused gives way to the program's own: the console names the refused
// file and why, and the HUD of the side that shows the game tells the player.
#pragma once

#include <cstdint>
#include <vector>

#include "base/WString.h"

class LevelView;

// The level of the planet, or null when the planet has none, its file is missing or refused.
LevelView* loadPlanetLevel(int32_t planet);
// The bytes of a level file through the installed file manager, else from disk (the places of
// levelFilePlaces, in order); false when it cannot be read.
bool readLevelBytes(const WString& name, std::vector<uint8_t>& bytes);

// A folder (ending in "/") that holds the program's own level files loose, as the data set's
// generator writes them ("levels/water.lev" in it), looked in before the current directory; the
// solo-run tool sets its own folder, so that it plays the levels beside it wherever it is
// started. Empty: relative names are read from the current directory only.
inline WString levelFilesFolder;
// Where on disk a level file of that name is looked for, in order.
std::vector<WString> levelFilePlaces(const WString& name);

// The level editor's saves, played in place of the program's own levels of the same file name
// when the program was started with "--play-edited-levels" (a folder path ending in "/");
// empty: the program's own levels only. Every side of a game reads its own copy, so this is
// for games in one program. An edit that cannot be read or is refused is not played: the
// program's own level is.
inline WString editedLevelsFolder;
