// Choosing and reading back the saved game a solo game continues.
#include "persistence/SavegameResume.h"

#include <initializer_list>
#include <memory>

#include "base/Log.h"
#include "persistence/ProfileData.h"
#include "persistence/UserDataFile.h"
#include "wire/Packet.h"

namespace {

// The running role's game type of a game with one player on one computer.
constexpr int32_t GAME_LOCAL = 0;

} // namespace

int32_t resumeSavedGame(ProfileData& profile, int32_t gameType, const SavegameReader& readParts, bool* damaged) {
    if (gameType != GAME_LOCAL) return -1;
    for (int32_t type : {ProfileData::SAVEGAME_WAVE, ProfileData::SAVEGAME_PLANET}) {
        std::unique_ptr<Packet> snapshot = profile.loadSavegamePacket(type, damaged);
        if (!snapshot) continue;
        UserDataFile::log(QOV_FUNCTION_NAME, formatString(u"Found savegame type %d.", type));
        readParts(type, *snapshot);
        // Every byte of a saved game belongs to one of its parts.
        if (!snapshot->hasError() && !snapshot->hasBytesLeft(1)) return type;
        profile.discardSavegame(type, u"Corrupted saved game: not continued.", damaged, QOV_FUNCTION_NAME);
    }
    return -1;
}

int32_t checkSavedGamesToContinue(ProfileData& profile) {
    for (int32_t type : {ProfileData::SAVEGAME_WAVE, ProfileData::SAVEGAME_PLANET})
        if (profile.loadSavegamePacket(type)) return type;
    return -1;
}

std::vector<SetAsideFile> takeSavedGamesSetAside(const ProfileData& profile) {
    const WString wave = profile.getSavegameFile(ProfileData::SAVEGAME_WAVE);
    const WString planet = profile.getSavegameFile(ProfileData::SAVEGAME_PLANET);
    return SetAsideFiles::take([&](const SetAsideFile& f) { return f.path == wave || f.path == planet; });
}
