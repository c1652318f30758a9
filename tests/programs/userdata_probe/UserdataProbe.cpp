// A helper of the end-to-end tests: prepares and reads the player's data files without the
// game, through the same records and file format.
//
//   userdata-probe highscores FOLDER   writes FOLDER/RaxVesperil.hst: the default settings
//                                      with a prepared high-score table
//   userdata-probe profiles FOLDER     prints the profiles of FOLDER/RaxVesperil.pro, one
//                                      line per used slot ("<slot> <name>", the current one
//                                      marked "*"), UTF-8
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

int printProfiles(const std::string& folder) {
    std::ifstream in(folder + "/" + wstringToUtf8(ProfileManager::getFileName()), std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto record = std::make_unique<ProfileManagerRecord>();
    if (!decodeCompressedFile(file.data(), file.size(), ProfileManager::getFileName(), VERSION_TAG, record.get(),
                              ProfileManagerRecord::BYTESIZE)) {
        std::fprintf(stderr, "userdata-probe: the profiles file does not load\n");
        return 1;
    }
    for (int32_t i = 0; i < ProfileManagerRecord::SLOT_COUNT; ++i) {
        const WString name = record->getProfileName(i);
        if (name.empty()) continue;
        std::printf("%d%s %s\n", i, i == record->current ? "*" : "", wstringToUtf8(name).c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: userdata-probe highscores|profiles FOLDER\n");
        return 2;
    }
    const std::string command = argv[1];
    if (command == "highscores") return writeHighscores(argv[2]);
    if (command == "profiles") return printProfiles(argv[2]);
    std::fprintf(stderr, "userdata-probe: unknown command '%s'\n", argv[1]);
    return 2;
}
