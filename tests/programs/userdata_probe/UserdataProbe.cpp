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
//
// Exit status 0 on success, 1 when a file cannot be written or read, 2 for a wrong call.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/Text.h"
#include "files/CompressedDataFile.h"
#include "persistence/GameConfiguration.h"
#include "persistence/GameConfigurationRecord.h"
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
        std::fprintf(stderr, "usage: userdata-probe highscores|profiles|settings FOLDER\n");
        return 2;
    }
    const std::string command = argv[1];
    if (command == "highscores") return writeHighscores(argv[2]);
    if (command == "profiles") return printProfiles(argv[2]);
    if (command == "settings") return printSettings(argv[2]);
    std::fprintf(stderr, "userdata-probe: unknown command '%s'\n", argv[1]);
    return 2;
}
