// A helper of the end-to-end tests: prepares and reads the player's data files without the
// game, through the same records and file format.
//
//   userdata-probe highscores FOLDER   writes FOLDER/RaxVesperil.hst: the default settings
//                                      with a prepared high-score table
//   userdata-probe profiles FOLDER     prints the profiles of FOLDER/RaxVesperil.pro, one
//                                      line per used slot ("<slot> <name>", the current one
//                                      marked "*"), UTF-8
//   userdata-probe settings FOLDER     prints the option values of FOLDER/RaxVesperil.hst,
//                                      one "name=value" line each
//   userdata-probe career FOLDER       writes FOLDER/RaxVesperil.pro with one prepared
//                                      player (the current one) who has keys, medals and
//                                      career statistics to show
//   userdata-probe pilot FOLDER        writes FOLDER/RaxVesperil.pro with one player (the
//                                      current one) and nothing else
//   userdata-probe rookie FOLDER       writes FOLDER/RaxVesperil.pro with one player named
//                                      "Rookie" (the current one) and nothing else: a
//                                      player other than the pilots
//   userdata-probe gold-pilot FOLDER   the same player with the gold ship bought and
//                                      switched on: a paint other than the default one
//   userdata-probe one-life-pilot FOLDER the same player with the one-life handicap bought
//                                      and switched on: a game he hosts is lost at a hit
//   userdata-probe traveller FOLDER    writes FOLDER/RaxVesperil.pro with one player (the
//                                      current one) who has reached the tenth planet, so
//                                      that a new mission may start there
//   userdata-probe career-state FOLDER prints the current profile's keys, bought and
//                                      switched-on extras and paint record, one
//                                      "name=value" line each
//   userdata-probe open-chapters FOLDER lets the current player of FOLDER/RaxVesperil.pro
//                                      start at any chapter (the last planet counts as
//                                      reached); the rest of the file stays as it is
//   userdata-probe cheat-keys FOLDER   switches the debug keys of a running game on in
//                                      FOLDER/RaxVesperil.hst; the rest stays as it is
//   userdata-probe highscore-table FOLDER prints the high-score table of
//                                      FOLDER/RaxVesperil.hst, one "<row> <score> <wave>
//                                      <name>" line per row, UTF-8
//
// Exit status 0 on success, 1 when a file cannot be written or read, 2 for a wrong call.
#include <cstdio>
#include <cstring>
#include <utility>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/Text.h"
#include "files/CompressedDataFile.h"
#include "persistence/GameConfiguration.h"
#include "persistence/GameConfigurationRecord.h"
#include "persistence/ProfileData.h"
#include "persistence/ProfileManager.h"
#include "persistence/ProfileManagerRecord.h"
#include "util/Version.h"

namespace {

// The prepared table: what the high-score screen must show for it.
struct PreparedRow {
    const char16_t* name;
    int32_t score;
    int32_t wave;
};
constexpr PreparedRow kPrepared[] = {
    {u"Zoë Prepared Champion", 987654, 121}, {u"Åsa Second", 500000, 77}, {u"", 250000, 40}};

int writeHighscores(const std::string& folder) {
    auto record = std::make_unique<GameConfigurationRecord>();
    record->setDefaults();
    int32_t row = 0;
    for (const PreparedRow& prepared : kPrepared) {
        HIGHSCOREENTRY& entry = record->highscores[row++];
        storeUtf8Field(entry.name, sizeof entry.name, prepared.name);
        entry.score = prepared.score;
        entry.wave = prepared.wave;
    }
    const std::vector<uint8_t> file = encodeCompressedFile(record.get(), GameConfigurationRecord::BYTESIZE,
                                                           GameConfiguration::getFileName(), VERSION_TAG);
    std::ofstream out(folder + "/" + wstringToUtf8(GameConfiguration::getFileName()), std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return out && !file.empty() ? 0 : 1;
}

// Reads FOLDER/NAME as the game does (its name and the current version tag in the digest)
// into the record of `size` bytes; false, said on stderr, when it does not load.
bool loadRecord(const std::string& folder, const WString& name, void* record, uint32_t size) {
    std::ifstream in(folder + "/" + wstringToUtf8(name), std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (decodeCompressedFile(file.data(), file.size(), name, VERSION_TAG, record, size)) return true;
    std::fprintf(stderr, "userdata-probe: %s does not load\n", wstringToUtf8(name).c_str());
    return false;
}

// Ten empty profile slots but the first, the current one, named "Pilot".
std::unique_ptr<ProfileManagerRecord> onePilot() {
    auto record = std::make_unique<ProfileManagerRecord>();
    std::memset(static_cast<void*>(record.get()), 0, sizeof(ProfileManagerRecord));
    for (ProfileData& slot : record->profiles) slot.setDefaults();
    for (ProfileData& slot : record->profiles) std::memset(slot.name, 0, sizeof slot.name);
    record->current = 0;
    storeUtf8Field(record->profiles[0].name, sizeof record->profiles[0].name, u"Pilot");
    return record;
}

int writeProfiles(const std::string& folder, const ProfileManagerRecord& record) {
    const std::vector<uint8_t> file =
        encodeCompressedFile(&record, ProfileManagerRecord::BYTESIZE, ProfileManager::getFileName(), VERSION_TAG);
    std::ofstream out(folder + "/" + wstringToUtf8(ProfileManager::getFileName()), std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return out && !file.empty() ? 0 : 1;
}

// The prepared career: what the career screens must show for it.
constexpr int32_t kPreparedKeys = 250;

int writeCareer(const std::string& folder) {
    auto record = onePilot();
    ProfileData& p = record->profiles[0];
    p.keys = kPreparedKeys;
    p.medals[0][ProfileData::MEDALWIN] = 1;
    p.medals[0][ProfileData::MEDALWAVE40MULTIKILL] = 2;
    p.medals[0][ProfileData::MEDALPLANETNODEATHS] = 5;
    p.medals[1][ProfileData::MEDALWAVE90COINS] = 1;
    Stats& s = p.totalStats;
    s.score = 4500000;
    s.scoreBillions = 2;
    s.playTime = 360005.0;
    s.missionsFlown = 12;
    s.missionsCompleted = 7;
    s.missilesUsed = 1234;
    s.livesLost = 9;
    s.keysCollected = 300;
    s.shotsFired = 8;
    s.shotsImpacted = 3;
    s.enemiesSpawned = 1000;
    s.enemiesKilled = 999;
    return writeProfiles(folder, *record);
}

int writeGoldPilot(const std::string& folder) {
    auto record = onePilot();
    ProfileData& p = record->profiles[0];
    p.bUnlocked[ProfileData::UNLOCKABLESPACESHIP_GOLD] = true;
    p.extrasEnabled[ProfileData::UNLOCKABLESPACESHIP_GOLD] = 1;
    return writeProfiles(folder, *record);
}

int writeOneLifePilot(const std::string& folder) {
    auto record = onePilot();
    ProfileData& p = record->profiles[0];
    p.bUnlocked[ProfileData::UNLOCKABLESCORING_ONELIFE] = true;
    p.extrasEnabled[ProfileData::UNLOCKABLESCORING_ONELIFE] = 1;
    return writeProfiles(folder, *record);
}

int writeTraveller(const std::string& folder) {
    auto record = onePilot();
    ProfileData& p = record->profiles[0];
    p.highestPlanet = 9;
    return writeProfiles(folder, *record);
}

int printProfiles(const std::string& folder) {
    auto record = std::make_unique<ProfileManagerRecord>();
    if (!loadRecord(folder, ProfileManager::getFileName(), record.get(), ProfileManagerRecord::BYTESIZE)) return 1;
    for (int32_t i = 0; i < ProfileManagerRecord::SLOT_COUNT; ++i) {
        const WString name = record->getProfileName(i);
        if (name.empty()) continue;
        std::printf("%d%s %s\n", i, i == record->current ? "*" : "", wstringToUtf8(name).c_str());
    }
    return 0;
}

int printCareer(const std::string& folder) {
    auto record = std::make_unique<ProfileManagerRecord>();
    if (!loadRecord(folder, ProfileManager::getFileName(), record.get(), ProfileManagerRecord::BYTESIZE)) return 1;
    if (record->current < 0 || record->current >= ProfileManagerRecord::SLOT_COUNT) return 1;
    const ProfileData& p = record->getCurrentProfile();
    std::printf("keys=%d\nbought=", p.keys);
    const char* separator = "";
    for (int32_t i = 0; i < ProfileData::EXTRA_COUNT; ++i)
        if (p.bUnlocked[i]) std::printf("%s%d", std::exchange(separator, ","), i);
    std::printf("\nenabled=");
    separator = "";
    for (int32_t i = 0; i < ProfileData::EXTRA_COUNT; ++i)
        if (p.extrasEnabled[i]) std::printf("%s%d", std::exchange(separator, ","), i);
    std::printf("\npaint=");
    for (int32_t i = 0; i < SpaceshipCustomizationData::WORD_COUNT; ++i)
        std::printf("%s%08X", i ? " " : "", p.paint.words[i]);
    std::printf("\n");
    return 0;
}

// Writes the record of `size` bytes as FOLDER/NAME in the game's format.
bool storeRecord(const std::string& folder, const WString& name, const void* record, uint32_t size) {
    const std::vector<uint8_t> file = encodeCompressedFile(record, size, name, VERSION_TAG);
    std::ofstream out(folder + "/" + wstringToUtf8(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return out && !file.empty();
}

int openChapters(const std::string& folder) {
    auto record = std::make_unique<ProfileManagerRecord>();
    if (!loadRecord(folder, ProfileManager::getFileName(), record.get(), ProfileManagerRecord::BYTESIZE)) return 1;
    if (record->current < 0 || record->current >= ProfileManagerRecord::SLOT_COUNT) return 1;
    record->profiles[record->current].highestPlanet = 11;
    return storeRecord(folder, ProfileManager::getFileName(), record.get(), ProfileManagerRecord::BYTESIZE) ? 0 : 1;
}

int switchCheatKeysOn(const std::string& folder) {
    auto record = std::make_unique<GameConfigurationRecord>();
    if (!loadRecord(folder, GameConfiguration::getFileName(), record.get(), GameConfigurationRecord::BYTESIZE))
        return 1;
    record->bCheats = true;
    return storeRecord(folder, GameConfiguration::getFileName(), record.get(), GameConfigurationRecord::BYTESIZE) ? 0
                                                                                                                : 1;
}

int printHighscoreTable(const std::string& folder) {
    auto record = std::make_unique<GameConfigurationRecord>();
    if (!loadRecord(folder, GameConfiguration::getFileName(), record.get(), GameConfigurationRecord::BYTESIZE))
        return 1;
    for (int32_t i = 0; i < GameConfigurationRecord::HIGHSCORE_COUNT; ++i) {
        const HIGHSCOREENTRY& entry = record->highscores[i];
        std::printf("%d %d %d %s\n", i, entry.score, entry.wave,
                    wstringToUtf8(readUtf8Field(entry.name, sizeof entry.name)).c_str());
    }
    return 0;
}

int printSettings(const std::string& folder) {
    auto record = std::make_unique<GameConfigurationRecord>();
    if (!loadRecord(folder, GameConfiguration::getFileName(), record.get(), GameConfigurationRecord::BYTESIZE))
        return 1;
    const GameConfigurationRecord& r = *record;
    std::printf("detailLevel=%d\nmaximumFps=%d\nbFullScreen=%d\nbAllowLetterbox=%d\nbBilinearFilter=%d\n"
                "bUseVSync=%d\nbShowFps=%d\n",
                r.detailLevel, r.maximumFps, r.bFullScreen, r.bAllowLetterbox, r.bBilinearFilter, r.bUseVSync,
                r.bShowFps);
    std::printf("soundQuality=%d\nsoundVolume=%d\nmusicVolume=%d\nbInGameMusic=%d\nbMuteAudio=%d\n", r.soundQuality,
                r.soundVolume, r.musicVolume, r.bInGameMusic, r.bMuteAudio);
    std::printf("bTutorial=%d\nbSatelliteAutoFire=%d\nbShowMissionProgress=%d\n", r.bTutorial, r.bSatelliteAutoFire,
                r.bShowMissionProgress);
    static const char* const keyNames[GameConfigurationRecord::KEY_ACTION_COUNT] = {
        "keyLeft", "keyRight", "keyUp", "keyDown", "keyFire", "keySatelliteFire", "keyMissile"};
    for (int player = 0; player < 2; ++player)
        for (int action = 0; action < GameConfigurationRecord::KEY_ACTION_COUNT; ++action)
            std::printf("%s[%d]=%d\n", keyNames[action], player, r.keyBindings[action][player]);
    std::printf("keyChat=%d\n", r.chatKey);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: userdata-probe highscores|profiles|settings|career|pilot|rookie|gold-pilot|one-life-pilot|traveller|"
                             "career-state|open-chapters|cheat-keys|highscore-table FOLDER\n");
        return 2;
    }
    const std::string command = argv[1];
    if (command == "highscores") return writeHighscores(argv[2]);
    if (command == "profiles") return printProfiles(argv[2]);
    if (command == "settings") return printSettings(argv[2]);
    if (command == "career") return writeCareer(argv[2]);
    if (command == "pilot") return writeProfiles(argv[2], *onePilot());
    if (command == "rookie") {
        auto record = onePilot();
        storeUtf8Field(record->profiles[0].name, sizeof record->profiles[0].name, u"Rookie");
        return writeProfiles(argv[2], *record);
    }
    if (command == "gold-pilot") return writeGoldPilot(argv[2]);
    if (command == "one-life-pilot") return writeOneLifePilot(argv[2]);
    if (command == "traveller") return writeTraveller(argv[2]);
    if (command == "career-state") return printCareer(argv[2]);
    if (command == "open-chapters") return openChapters(argv[2]);
    if (command == "cheat-keys") return switchCheatKeysOn(argv[2]);
    if (command == "highscore-table") return printHighscoreTable(argv[2]);
    std::fprintf(stderr, "userdata-probe: unknown command '%s'\n", argv[1]);
    return 2;
}
