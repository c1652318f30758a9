// The configuration record's file: loading, saving, play time and taking over older versions.
#include "persistence/GameConfiguration.h"

#include <cstring>
#include <vector>

#include "base/Log.h"
#include "base/SharedRandom.h"
#include "language/TextIds.h"
#include "persistence/UserDataFile.h"
#include "persistence/UserDataPaths.h"
#include "util/DateTime.h"
#include "util/Version.h"

namespace {

// The record of "5.03zvd" and older ends where mouseButtons begins.
constexpr uint32_t BYTESIZE_503 = offsetof(GameConfigurationRecord, mouseButtons);
static_assert(BYTESIZE_503 == 3288);

UserDataFile configurationFile() {
    return UserDataFile(getUserDataFolder(), GameConfiguration::getFileName(), TXT_SETASIDEHIGHSCORES);
}

} // namespace

GameConfiguration::GameConfiguration() {
    setDefaults();
    if (!configurationFile().exists()) loadOrUpgrade();
    load();
}

GameConfiguration::~GameConfiguration() {
    const int64_t elapsed = utcSecondsNow() - sessionStartTime;
    if (elapsed > 0) playTime += static_cast<uint32_t>(elapsed);
    save();
}

WString GameConfiguration::getFileName() { return getProductTag() + u".hst"; }

WString GameConfiguration::getFilePath() { return getUserDataFolder() + getFileName(); }

void GameConfiguration::load() {
    std::vector<uint8_t> bytes(BYTESIZE);
    if (configurationFile().load(bytes.data(), BYTESIZE, VERSION_TAG, true) == UserDataFile::LoadResult::Loaded) {
        std::memcpy(static_cast<GameConfigurationRecord*>(this), bytes.data(), BYTESIZE);
        if (sanitize())
            UserDataFile::log(QOV_FUNCTION_NAME,
                              formatString(u"Values out of range in '%s' were reset.", getFileName()));
    }
    // A stored start in the future (the clock was once ahead) would keep the play time from
    // growing until that date, so every session starts at its own load.
    sessionStartTime = utcSecondsNow();
    if (installationId == 0) installationId = nextSharedId();
}

bool GameConfiguration::save() {
    return configurationFile().save(static_cast<GameConfigurationRecord*>(this), BYTESIZE, VERSION_TAG);
}

bool GameConfiguration::saveInBackground() {
    return configurationFile().saveInBackground(static_cast<GameConfigurationRecord*>(this), BYTESIZE, VERSION_TAG);
}

void GameConfiguration::loadOrUpgrade() {
    std::vector<uint8_t> old(BYTESIZE);
    UserDataFile file504(getOlderVersionFolder(u"5.04zvd"), getFileName());
    if (file504.load(old.data(), BYTESIZE, u"5.04zvd", false) == UserDataFile::LoadResult::Loaded) {
        upgradeFrom504(old.data());
        return;
    }
    UserDataFile file503(getOlderVersionFolder(u"5.03zvd"), getFileName());
    if (file503.load(old.data(), BYTESIZE_503, u"5.03zvd", false) == UserDataFile::LoadResult::Loaded)
        upgradeFrom500_503(old.data());
}

void GameConfiguration::upgradeFrom504(const uint8_t* oldRecord) {
    takeHighscores(oldRecord);
    UserDataFile::log(QOV_FUNCTION_NAME, u"Upgrade successful.");
}

void GameConfiguration::upgradeFrom500_503(const uint8_t* oldRecord) {
    takeHighscores(oldRecord);
    UserDataFile::log(QOV_FUNCTION_NAME, u"Upgrade successful.");
}

void GameConfiguration::takeHighscores(const uint8_t* oldRecord) {
    std::memcpy(highscores, oldRecord + offsetof(GameConfigurationRecord, highscores), sizeof highscores);
    for (HIGHSCOREENTRY& entry : highscores) {
        std::memset(&entry, 0, offsetof(HIGHSCOREENTRY, name));
        entry.sanitize();
    }
}
