// Which saved game a new solo game continues: in a local game the current profile's wave
// save is tried first, then its planet save, and the first that loads and reads back
// without error is continued. Used by the root object when it starts a game.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "io/SetAsideFiles.h"

class Packet;
class ProfileData;

// Reads the parts of a saved game (the controller's, then the solo player's) from the
// snapshot with the save type as mode. It must read into state that the caller throws away
// or resets when the snapshot reports an error afterwards.
using SavegameReader = std::function<void(int32_t type, Packet& snapshot)>;

// In a local game (the running role's game type 0, one player on one computer): for type 0,
// then type 1, loads the profile's saved game, logs "Found savegame type %d." and hands it to
// the reader; a snapshot that had an error while being read, or that holds bytes no part read,
// is set aside with "Corrupted saved game: not continued." and the next type is tried. Returns
// the type continued, or -1 when there is none (or the game is not local). A saved game set
// aside (ProfileData::discardSavegame) sets `damaged` when given and waits in SetAsideFiles for
// the player to be told.
int32_t resumeSavedGame(ProfileData& profile, int32_t gameType, const SavegameReader& readParts,
                        bool* damaged = nullptr);

// Before a solo game continues, while nothing of it has started: the profile's saved games as
// resumeSavedGame will try them (the wave's, then the planet's), each read as far as its file
// goes (its size, its digest); one damaged is set aside now, so that the player can be told
// before the game begins. Returns the type that will be continued, or -1 when none is left (a
// new game begins). A saved game whose file is whole but whose parts the game refuses is found
// only by resumeSavedGame.
int32_t checkSavedGamesToContinue(ProfileData& profile);
// The profile's saved games set aside and not told yet, in the order they were set aside, taken
// from SetAsideFiles: whoever takes them tells them.
std::vector<SetAsideFile> takeSavedGamesSetAside(const ProfileData& profile);
