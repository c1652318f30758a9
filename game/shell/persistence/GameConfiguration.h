// The game's settings record with its file, product tag + ".hst" in the user-data folder:
// read when the game object is made (taking over the high scores of an older version when
// there is no file yet), written by the game object's save of the user data and once more
// when it goes. The game object embeds exactly one.
#pragma once

#include "base/WString.h"
#include "persistence/GameConfigurationRecord.h"

class GameConfiguration : public GameConfigurationRecord {
public:
    // Defaults; the older version's high scores when the file is missing; then the file.
    GameConfiguration();
    // Adds the time since the load to playTime (nothing when the clock went back), then saves.
    ~GameConfiguration();

    GameConfiguration(const GameConfiguration&) = delete;
    GameConfiguration& operator=(const GameConfiguration&) = delete;

    // Reads the file. A missing file leaves the record as it is; a damaged one is kept as
    // NAME.corrupt and the record stays as it is. A loaded record is forced into range. The
    // session then starts now, and an installation id is drawn when there is none yet.
    void load();
    // Writes the record atomically; false (logged) when it could not be written.
    bool save();
    // The same on the background writer (only the record is copied here); false (logged) only
    // when refused at once, a failed write is logged when the writer reports it.
    bool saveInBackground();
    // Takes the high-score table over from the "5.04zvd" or, failing that, the "5.03zvd"
    // folder. Saves nothing; the old file stays.
    void loadOrUpgrade();
    void upgradeFrom504(const uint8_t* oldRecord);
    void upgradeFrom500_503(const uint8_t* oldRecord);

    static WString getFileName();
    static WString getFilePath();

private:
    void takeHighscores(const uint8_t* oldRecord);
};

static_assert(sizeof(GameConfiguration) == GameConfigurationRecord::BYTESIZE);
