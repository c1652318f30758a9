// One player's career as a profile slot keeps it (67,632 bytes, stored byte for byte in the
// profiles file): name, statistics per difficulty and wave, medals, keys, bought and
// switched-on extras, the next game's difficulty and start planet, the paint job, and which
// saved games exist. A slot whose name is empty is free. Each profile has up to two saved
// games and its player's key, files of their own named after its profileId.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/WString.h"
#include "persistence/SpaceshipCustomizationData.h"
#include "persistence/Stats.h"
#include "persistence/UserDataFile.h"

class Packet;

class ProfileData {
public:
    static constexpr size_t NAME_BYTESIZE = 256;
    static constexpr int32_t DIFFICULTY_COUNT = 3;
    static constexpr int32_t WAVE_COUNT = 121;
    static constexpr int32_t PLANET_COUNT = 12;

    // Inner index of medals.
    enum Medal {
        MEDALWAVE40MULTIKILL,
        MEDALWAVE90COINS,
        MEDALWAVE90ACCURACY,
        MEDALWAVE90FOOD,
        MEDALPLANET90KILLRATIO,
        MEDALPLANETNODEATHS,
        MEDALPLANETNOMISSILES,
        MEDALPLANETNOSATELLITES,
        MEDALPLANETNOPOWERUPS,
        MEDALGAMENOMISSILES,
        MEDALGAMENOSATELLITES,
        MEDALGAMENODEATHS,
        MEDALWIN,
        MEDAL_COUNT
    };
    // Index of bUnlocked and extrasEnabled; named by the language key of the extra.
    enum Extra {
        UNLOCKABLEBACKGROUNDQUILLET1,
        UNLOCKABLEBACKGROUNDQUILLET2,
        UNLOCKABLEBACKGROUNDQUILLET3,
        UNLOCKABLEBACKGROUNDQUILLET4,
        UNLOCKABLEUNDERWEAR,
        UNLOCKABLECUSTOMIZATION_FUSELAGE,
        UNLOCKABLECUSTOMIZATION_PODS,
        UNLOCKABLECUSTOMIZATION_WING,
        UNLOCKABLECUSTOMIZATION_PAINTINTENSITY,
        UNLOCKABLECUSTOMIZATION_SPECULAR,
        UNLOCKABLEDIFFICULTY2,
        UNLOCKABLEPROGRESSINDICATOR,
        UNLOCKABLEPOINTSINDICATOR,
        UNLOCKABLEDAMAGEINDICATOR,
        UNLOCKABLEDESTRUCTIONMETER,
        UNLOCKABLEWAVE0WEAPONS,
        UNLOCKABLEGATLINGWEAPON,
        UNLOCKABLEPLASMAWEAPON,
        UNLOCKABLEALTERNATIVESUPER,
        UNLOCKABLESCORING_ONELIFE,
        UNLOCKABLESCORING_NOEXTRALIVES,
        UNLOCKABLESCORING_HALVEMISSILES,
        UNLOCKABLESCORING_NOPOWERUPS,
        UNLOCKABLEDOCKREARLEFT,
        UNLOCKABLEDOCKREARRIGHT,
        UNLOCKABLEDOCKLEFT,
        UNLOCKABLEDOCKRIGHT,
        UNLOCKABLEFORKWEAPON,
        UNLOCKABLESPACESHIP_GOLD,
        UNLOCKABLESPACESHIP_WHITE,
        UNLOCKABLESPACESHIP_BLACK,
        EXTRA_COUNT
    };
    // What each extra costs in keys.
    static constexpr int32_t EXTRA_PRICES[EXTRA_COUNT] = {10,  10,  10,  10,  20,  30,  30,  30,  30,  30,  40,
                                                          50,  50,  50,  50,  60,  75,  75,  100, 100, 100, 100,
                                                          100, 150, 150, 150, 150, 150, 300, 500, 1000};

    // Saved-game types: one saved at a wave, one at the end of a planet.
    static constexpr int32_t SAVEGAME_WAVE = 0;
    static constexpr int32_t SAVEGAME_PLANET = 1;
    // The largest saved-game file (digest included) that is read, written or taken over from
    // an older version. A saved game is the snapshot of one game's persistent objects, a few
    // hundred kilobytes at most even with every object a game can hold; a larger file is a
    // damaged one, and reading it whole would cost its size in memory.
    static constexpr uint32_t SAVEGAME_MAX_BYTESIZE = 16u * 1024u * 1024u;

    // A new profile: no name, a fresh profileId, the product's CRC, zero statistics, keys,
    // medals and extras, difficulty 0 from planet 1, no saved games, the default paint job.
    void setDefaults();
    // Forces a loaded slot into range (text, flags, difficulty, planets, counts, paint
    // levels, padding). Returns whether anything changed.
    bool sanitize();

    // The profiles file's path + ".W" (type 0) or ".P" (type 1) + profileId as eight
    // lower-case hex digits. Any other type is a fatal error.
    WString getSavegameFile(int32_t type) const;
    // Writes the snapshot's bytes as the saved game of that type, atomically, behind a digest.
    // Only a complete write sets the type's flag; on failure the previous saved game stays
    // as it was and false is returned (logged).
    // Waits for the writes in the background first, so that it comes after them.
    bool saveSavegamePacket(int32_t type, const Packet& snapshot);
    // The same, but only the snapshot's bytes are copied here: the digest and the write are
    // done on the background writer. The type's flag is set now; when the writer reports the
    // write failed, a flag that was clear before is cleared again (in a profiles record saved
    // in the background meanwhile too) and the failure is logged. False (logged) when refused
    // here.
    bool queueSavegamePacket(int32_t type, const Packet& snapshot);
    // The flags within [record, record + size) that saved games still being written in the
    // background set, as bytes to clear in a copy of the record should their write fail.
    static std::vector<UserDataFile::ClearOnFailure> pendingSavegameFlags(const void* record, uint32_t size);
    // The saved game of that type as a snapshot ready for reading (restricted to the classes
    // a saved game may hold), or null when the flag is clear, the file is missing, too short,
    // too long, not a file or fails its digest (logged). A rejected file is damaged: it is
    // moved aside (discardSavegame) and `damaged`, when given, is set.
    std::unique_ptr<Packet> loadSavegamePacket(int32_t type, bool* damaged = nullptr);
    // A damaged saved game of that type: the message logged under `function`'s name, `damaged`
    // set when given, the file moved aside as NAME.corrupt and its flag cleared; one that
    // cannot be moved keeps its flag and is never saved over. Either way it waits in
    // SetAsideFiles for the game to tell the player.
    void discardSavegame(int32_t type, const WString& message, bool* damaged, const std::string& function);
    // The save flag of the type (bWaveSaveExists or bPlanetSaveExists); fatal for others.
    bool& savegameFlag(int32_t type);

    // The profile's own key: 16 random bytes made once for the profile and kept in the file
    // getPlayerKeyFile(), from which his client's proof in network games is made, so that a
    // server knows him when he comes back (also after his program restarted) and nobody who
    // sees him play can pass for him. The file is the player's alone (the user-data folder's
    // rules, written atomically); the key is never logged nor shown. A missing file is made
    // now; a damaged one (anything but 32 hexadecimal digits and an optional line end) is
    // moved aside and replaced. A key that cannot be saved still serves this run of the
    // program (the same key for the profile until it ends).
    using PlayerKey = std::array<uint8_t, 16>;
    PlayerKey playerKey() const;
    // The profiles file's path + ".K" + profileId as eight lower-case hex digits.
    WString getPlayerKeyFile() const;

    uint8_t name[NAME_BYTESIZE]; // UTF-8 field; empty = free slot
    uint32_t profileId;          // names the saved-game files
    uint32_t productCrc;         // CRC-32 of the product tag's UTF-8 bytes
    Stats totalStats;            // whole cheat-free local games
    Stats waveStats[DIFFICULTY_COUNT][WAVE_COUNT];
    int32_t keys; // collected and not yet spent
    int32_t medals[DIFFICULTY_COUNT][MEDAL_COUNT];
    bool bUnlocked[EXTRA_COUNT];
    uint8_t padding67431;
    int32_t extrasEnabled[EXTRA_COUNT]; // non-zero: switched on
    int32_t difficulty;                 // of the next game, 0 to 2
    int32_t highestPlanet;              // 0 to 11
    int32_t startPlanet;                // counted from 1
    bool bWaveSaveExists;
    bool bPlanetSaveExists;
    uint8_t padding67570[2];
    int32_t lives;
    int32_t powerLevel;
    // The stored layout keeps four bytes before the paint job, where plain alignment would
    // put none; files of every version have it there.
    uint8_t padding67580[4];
    SpaceshipCustomizationData paint;
};

static_assert(sizeof(ProfileData) == 67632);
static_assert(offsetof(ProfileData, profileId) == 256);
static_assert(offsetof(ProfileData, productCrc) == 260);
static_assert(offsetof(ProfileData, totalStats) == 264);
static_assert(offsetof(ProfileData, waveStats) == 448);
static_assert(offsetof(ProfileData, keys) == 67240);
static_assert(offsetof(ProfileData, medals) == 67244);
static_assert(offsetof(ProfileData, bUnlocked) == 67400);
static_assert(offsetof(ProfileData, extrasEnabled) == 67432);
static_assert(offsetof(ProfileData, difficulty) == 67556);
static_assert(offsetof(ProfileData, highestPlanet) == 67560);
static_assert(offsetof(ProfileData, startPlanet) == 67564);
static_assert(offsetof(ProfileData, bWaveSaveExists) == 67568);
static_assert(offsetof(ProfileData, bPlanetSaveExists) == 67569);
static_assert(offsetof(ProfileData, lives) == 67572);
static_assert(offsetof(ProfileData, powerLevel) == 67576);
static_assert(offsetof(ProfileData, paint) == 67584);
