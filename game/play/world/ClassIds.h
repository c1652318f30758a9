// The class IDs of the gameplay classes: chosen once (the hash of the class's name when it was
// first registered, as RuntimeClass.h's rule says; GameObject's is fixed by the design) and
// frozen, because saved games, level files and the wave table carry them. Never change one,
// not even when a class is renamed; a new class adds a line.
//
// Each folder's IDs stand in a header of their own beside this one (ClassIds<Folder>.h), so
// that a new class recompiles only the files that use its folder's IDs; this header gathers
// them all for the tests that check the whole table.
#pragma once

#include "world/ClassIdsBosses.h"
#include "world/ClassIdsController.h"
#include "world/ClassIdsEnemies.h"
#include "world/ClassIdsFormations.h"
#include "world/ClassIdsHazards.h"
#include "world/ClassIdsHud.h"
#include "world/ClassIdsLevels.h"
#include "world/ClassIdsOverlay.h"
#include "world/ClassIdsPickups.h"
#include "world/ClassIdsPlayer.h"
#include "world/ClassIdsProjectiles.h"
#include "world/ClassIdsWaves.h"
#include "world/ClassIdsWeapons.h"
#include "world/ClassIdsWorld.h"
