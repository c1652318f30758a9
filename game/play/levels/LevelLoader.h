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
