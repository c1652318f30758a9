// The configuration record: its stored bytes, the high-score table, bindings, play time,
// taking over older versions, and what a damaged or out-of-range file turns into.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "PersistenceFixture.h"
#include "persistence/GameConfiguration.h"

namespace {

class GameConfigurationTest : public PersistenceFixture {
protected:
    std::string hstPath() const { return dataFolder() + "RaxVesperil.hst"; }
    // A record read back from the saved file.
    GameConfigurationRecord savedRecord() {
        GameConfigurationRecord record;
        std::memset(&record, 0, sizeof record);
        EXPECT_TRUE(files().loadCompressedFile(&record, GameConfigurationRecord::BYTESIZE,
                                               utf8ToWString(dataFolder().substr(0, dataFolder().size() - 1)),
                                               u"RaxVesperil.hst", u"5.05zvd"));
        return record;
    }
    static const uint8_t* bytesOf(const GameConfigurationRecord& record) {
        return reinterpret_cast<const uint8_t*>(&record);
    }
};

TEST_F(GameConfigurationTest, DefaultRecordHasItsGoldenBytes) {
    clock->setUtcSeconds(1800000000);
    { GameConfiguration config; }
    const GameConfigurationRecord saved = savedRecord();
    const uint8_t* b = bytesOf(saved);

    EXPECT_EQ(std::memcmp(b, "RaxVesperil\0\0\0\0\0", 16), 0);
    EXPECT_EQ(std::memcmp(b + 32, "5.05zvd\0\0\0\0\0\0\0\0\0", 16), 0);
    EXPECT_EQ(std::memcmp(b + 84, "--\0\0", 4), 0);
    EXPECT_NE(le32(b, 80), 0) << "the first load draws an installation id";
    // High-score rows: no flag or name, 100,000 down to 10,000, waves 10 down to 1.
    for (int i = 0; i < 10; ++i) {
        const size_t row = 88 + 296 * i;
        for (size_t k = 0; k < 272; ++k) ASSERT_EQ(b[row + k], 0) << "row " << i << " byte " << k;
        EXPECT_EQ(le32(b, row + 272), 100000 - 10000 * i);
        EXPECT_EQ(le32(b, row + 276), 10 - i);
        EXPECT_EQ(le32(b, row + 280), 0);
        int64_t time;
        std::memcpy(&time, b + row + 288, 8);
        EXPECT_EQ(time, 1800000000);
    }
    const int32_t scalars[][2] = {{3048, 1}, {3052, 100}, {3064, 1}, {3068, 24}, {3072, 15}, {3080, 2},
                                  {3084, 1}, {3088, 1},   {3092, 0}, {3152, 2},  {3156, 4},  {3160, 2},
                                  {3164, 0}, {3168, 0},   {3184, 5}, {3244, 20}, {3248, 0},  {3252, 1},
                                  {3288, 0}, {3292, 1},   {3296, 2}, {3300, 0},  {3312, 0}};
    for (const auto& [offset, value] : scalars) EXPECT_EQ(le32(b, offset), value) << "offset " << offset;
    const uint8_t video[8] = {1, 1, 1, 0, 0, 0, 0, 0}; // full screen, letterbox, filter, no vsync, no fps
    EXPECT_EQ(std::memcmp(b + 3056, video, 8), 0);
    EXPECT_EQ(b[3076], 1);
    EXPECT_EQ(b[3077], 0);
    const uint8_t gameplay[4] = {0, 1, 0, 1}; // no cheats, tutorial, no auto-fire, mission progress
    EXPECT_EQ(std::memcmp(b + 3096, gameplay, 4), 0);
    EXPECT_EQ(b[3132], 0);
    const uint8_t address[16] = {2, 0};
    EXPECT_EQ(std::memcmp(b + 3136, address, 16), 0);
    const uint8_t map[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x80, 0xBF};
    EXPECT_EQ(std::memcmp(b + 3172, map, 12), 0);
    const int32_t keys[] = {203, 30, 205, 32, 200, 17, 208, 31, 57, 42, 50, 29, 28, 56};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(le32(b, 3188 + 4 * i), keys[i]);
    const int32_t buttons[] = {272, 320, 273, 321, 274, 322, 279, 327};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(le32(b, 3256 + 4 * i), buttons[i]);
    int64_t session;
    std::memcpy(&session, b + 3304, 8);
    EXPECT_EQ(session, 1800000000);
    EXPECT_EQ(b[3316], 1);
    for (size_t k = 3317; k < 3336; ++k) EXPECT_EQ(b[k], 0);
}

TEST_F(GameConfigurationTest, HighscoreInsertion) {
    struct Case {
        int32_t score;
        int32_t expectedRow;
    };
    // Equal to the best goes below it; 10,000 ties the last row and does not enter.
    const Case cases[] = {{100001, 0}, {100000, 1}, {55000, 5}, {10001, 9}, {10000, -1}, {-5, -1}};
    for (const Case& c : cases) {
        GameConfigurationRecord record;
        record.setDefaults();
        clock->setUtcSeconds(1900000000);
        const int32_t row = record.insertHighscore(c.score, 37, 2, false, u"Pilot");
        EXPECT_EQ(row, c.expectedRow) << c.score;
        if (row < 0) {
            EXPECT_EQ(record.highscores[9].score, 10000);
            continue;
        }
        const HIGHSCOREENTRY& entry = record.highscores[row];
        EXPECT_EQ(entry.score, c.score);
        EXPECT_EQ(entry.wave, 37);
        EXPECT_EQ(entry.difficulty, 2);
        EXPECT_TRUE(entry.bCheated);
        EXPECT_EQ(entry.time, 1900000000);
        EXPECT_EQ(readUtf8Field(entry.name, sizeof entry.name), u"Pilot");
        // The rows below moved down one place; the old last row dropped out.
        if (row < 9) {
            EXPECT_EQ(record.highscores[row + 1].score, 100000 - 10000 * row);
        }
        EXPECT_EQ(record.highscores[9].score, row == 9 ? c.score : 20000);
    }
    GameConfigurationRecord record;
    record.setDefaults();
    EXPECT_FALSE(record.highscores[record.insertHighscore(200000, 1, 0, true, u"")].bCheated);
}

TEST_F(GameConfigurationTest, ClearBindingUnbindsEveryActionButNotControllersOrMice) {
    GameConfigurationRecord record;
    record.setDefaults();
    // Binding Space to the first player's missile first clears it from the first player's fire.
    record.clearBinding(57);
    EXPECT_EQ(record.keyBindings[GameConfigurationRecord::CONTROLSFIRE][0], 0);
    EXPECT_EQ(record.keyBindings[GameConfigurationRecord::CONTROLSFIRE][1], 42);
    record.clearBinding(20);
    EXPECT_EQ(record.chatKey, 0);
    record.clearBinding(327);
    EXPECT_EQ(record.joystickBindings[GameConfigurationRecord::JOYSTICKINGAMEMENU][1], 0);
    record.clearBinding(1);
    EXPECT_EQ(record.joystickNumber[1], 1);
    EXPECT_EQ(record.mouseButtons[1], 1);
}

TEST_F(GameConfigurationTest, PlayTimeCountsEachSessionFromItsLoad) {
    clock->setUtcSeconds(1800000000);
    {
        GameConfiguration config;
        config.sessionStartTime = 1900000000; // a clock that was once far ahead
        config.save();
    }
    {
        GameConfiguration config;
        EXPECT_EQ(config.sessionStartTime, 1800000000) << "a stored start in the future must not stay";
        clock->advanceSeconds(100);
    }
    EXPECT_EQ(savedRecord().playTime, 100u);
    {
        GameConfiguration config;
        clock->setUtcSeconds(1700000000); // set back during the session: nothing is added
    }
    EXPECT_EQ(savedRecord().playTime, 100u);
}

TEST_F(GameConfigurationTest, InstallationIdIsDrawnOnceAndKept) {
    uint32_t first;
    {
        GameConfiguration config;
        first = config.installationId;
        EXPECT_NE(first, 0u);
    }
    seedSharedRandom(999);
    GameConfiguration again;
    EXPECT_EQ(again.installationId, first);
}

TEST_F(GameConfigurationTest, UpgradeTakesOnlyTheHighscoresOfTheNewestOlderVersion) {
    GameConfigurationRecord old;
    old.setDefaults();
    old.insertHighscore(777777, 55, 1, false, u"Old504");
    old.detailLevel = 0;
    std::memset(old.highscores[3].reserved1, 0x55, 15);
    writeRecord(olderFolder("5.04zvd"), u"RaxVesperil.hst", u"5.04zvd", &old, 3336);
    GameConfigurationRecord older;
    older.setDefaults();
    older.insertHighscore(888888, 66, 1, true, u"Old503");
    writeRecord(olderFolder("5.03zvd"), u"RaxVesperil.hst", u"5.03zvd", &older, 3288);

    {
        GameConfiguration config;
        EXPECT_TRUE(logged("GameConfiguration::upgradeFrom504(): Upgrade successful."));
        EXPECT_EQ(config.highscores[0].score, 777777);
        EXPECT_EQ(readUtf8Field(config.highscores[0].name, 256), u"Old504");
        // The first 16 bytes of each row are zeroed (the cheat flag too); all else keeps its default.
        EXPECT_FALSE(config.highscores[0].bCheated);
        for (uint8_t byte : config.highscores[4].reserved1) EXPECT_EQ(byte, 0);
        EXPECT_EQ(config.detailLevel, 1);
    }
    // The old files stay; the current file now exists, so no second upgrade happens.
    EXPECT_TRUE(fileExists(olderFolder("5.04zvd") + "RaxVesperil.hst"));
    logLines.clear();
    { GameConfiguration config; }
    EXPECT_FALSE(logged("GameConfiguration::upgradeFrom504(): Upgrade successful."));
}

TEST_F(GameConfigurationTest, UpgradeFrom503ReadsTheShorterRecord) {
    GameConfigurationRecord older;
    older.setDefaults();
    older.insertHighscore(888888, 66, 1, true, u"Old503");
    writeRecord(olderFolder("5.03zvd"), u"RaxVesperil.hst", u"5.03zvd", &older, 3288);
    // A record of the newer size in the old folder is another version's and is not taken.
    writeRecord(olderFolder("5.04zvd"), u"RaxVesperil.hst", u"5.04zvd", &older, 3288);
    GameConfiguration config;
    EXPECT_TRUE(logged("GameConfiguration::upgradeFrom500_503(): Upgrade successful."));
    EXPECT_EQ(config.highscores[0].score, 888888);
    EXPECT_FALSE(fileExists(olderFolder("5.04zvd") + "RaxVesperil.hst.corrupt")) << "older files are never moved";
}

TEST_F(GameConfigurationTest, OutOfRangeValuesAreForcedIntoRange) {
    struct Case {
        size_t offset;
        int32_t stored;
        int32_t expected;
    };
    const Case cases[] = {
        {3048, 2, 1},          // detailLevel
        {3052, 0, 25},         // maximumFps: never a period of 1/0
        {3064, 3, 1},          // soundQuality selects one of three rates
        {3068, 99, 24},        // soundVolume
        {3072, -4, 0},         // musicVolume
        {3080, 5, 4},          // sensitivity
        {3088, 7, 1},          // touchControlMethod
        {3092, -1, 0},         // touchFiringMethod
        {3152, 9, 2},          // connectionType
        {3156, 16, 4},         // maxPlayers
        {3168, 241, 0},        // countryIndex
        {3184, 25, 24},        // joystickDeadZone
        {3188, 456, 0},        // a key code past the input's arrays is unbound
        {3240, -1, 0},         //
        {3244, 100000, 0},     // chatKey
        {3252, 4, 1},          // joystickNumber of set 2: one of four controller slots
        {3284, 512, 0},        // joystick binding
        {3296, 4, 2},          // mouseButtons[2]
        {88 + 280, 3, 0},      // a high-score row's difficulty
        {88 + 296 + 276, 0, 1} // a high-score row's wave counts from 1
    };
    GameConfigurationRecord record;
    record.setDefaults();
    uint8_t* b = reinterpret_cast<uint8_t*>(&record);
    for (const Case& c : cases) std::memcpy(b + c.offset, &c.stored, 4);
    b[3056] = 7;                                  // a flag byte
    std::memset(b + 3100, 'x', 32);               // matchmakingText without a terminator
    b[84] = '?';                                  // countryCode
    std::memcpy(b + 3176, "\x00\x00\xC0\x7F", 4); // a NaN map position
    b[3300] = 9;                                  // padding
    writeRecord(dataFolder(), u"RaxVesperil.hst", u"5.05zvd", &record, 3336);

    GameConfiguration config;
    const uint8_t* loaded = reinterpret_cast<const uint8_t*>(static_cast<GameConfigurationRecord*>(&config));
    for (const Case& c : cases) EXPECT_EQ(le32(loaded, c.offset), c.expected) << "offset " << c.offset;
    EXPECT_EQ(loaded[3056], 1);
    EXPECT_EQ(readUtf8Field(config.matchmakingText, 32), std::u16string(31, u'x'));
    EXPECT_EQ(std::memcmp(config.countryCode, "--", 2), 0);
    EXPECT_EQ(config.mapPosition[1], 0.0f);
    EXPECT_EQ(config.mapPosition[2], -1.0f);
    EXPECT_EQ(loaded[3300], 0);
    EXPECT_TRUE(logged("GameConfiguration::load(): Values out of range in 'RaxVesperil.hst' were reset."));
    EXPECT_FALSE(config.sanitize()) << "a repaired record needs no second repair";
}

} // namespace
