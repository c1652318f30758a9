// Defaults, the high-score table, bindings and the repair of a loaded configuration record.
#include "persistence/GameConfigurationRecord.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "base/Text.h"
#include "input/QovInput.h"
#include "persistence/RecordSanitizing.h"
#include "util/DateTime.h"
#include "util/Version.h"

namespace {

// DirectInput keyboard codes of the default control sets, first player / second player.
constexpr int32_t DEFAULT_KEYS[GameConfigurationRecord::KEY_ACTION_COUNT][2] = {
    {203, 30}, // Left arrow / A
    {205, 32}, // Right arrow / D
    {200, 17}, // Up arrow / W
    {208, 31}, // Down arrow / S
    {57, 42},  // Space / Left Shift
    {50, 29},  // M / Left Ctrl
    {28, 56},  // Enter / Left Alt
};
// Buttons 0, 1, 2 and 7 of controller 0 / controller 1 (272 + 48 c + b).
constexpr int32_t DEFAULT_JOYSTICK[GameConfigurationRecord::JOYSTICK_ACTION_COUNT][2] = {
    {272, 320},
    {273, 321},
    {274, 322},
    {279, 327},
};
constexpr int32_t DEFAULT_CHAT_KEY = 20; // T
constexpr float DEFAULT_MAP_POSITION[3] = {0.0f, 0.0f, -1.0f};

int64_t now() { return utcSecondsNow(); }

bool keyCode(int32_t& code) { return recordfix::orDefault(code, 0, QovInput::kKeyCodeCount - 1, 0); }

} // namespace

void GameConfigurationRecord::setDefaults() {
    std::memset(this, 0, sizeof(GameConfigurationRecord));
    storeUtf8Field(productTag, sizeof productTag, PRODUCT_TAG);
    storeUtf8Field(versionTag, sizeof versionTag, VERSION_TAG);
    countryCode[0] = countryCode[1] = '-';
    detailLevel = 1;
    maximumFps = 100;
    bFullScreen = true;
    bAllowLetterbox = true;
    bBilinearFilter = true;
    soundQuality = 1;
    soundVolume = 24;
    musicVolume = 15;
    bInGameMusic = true;
    sensitivity = 2;
    touchSensitivity = 1;
    touchControlMethod = 1;
    bTutorial = true;
    bShowMissionProgress = true;
    masterServerAddress.family = 2;
    connectionType = 2;
    maxPlayers = 4;
    matchmakingValue = 2;
    std::memcpy(mapPosition, DEFAULT_MAP_POSITION, sizeof mapPosition);
    joystickDeadZone = 5;
    std::memcpy(keyBindings, DEFAULT_KEYS, sizeof keyBindings);
    chatKey = DEFAULT_CHAT_KEY;
    joystickNumber[0] = 0;
    joystickNumber[1] = 1;
    std::memcpy(joystickBindings, DEFAULT_JOYSTICK, sizeof joystickBindings);
    for (int32_t i = 0; i < 3; ++i) mouseButtons[i] = i;
    bCreatingFirstProfile = true;
    resetHighscoreTable();
    sessionStartTime = now();
    playTime = 0;
}

void GameConfigurationRecord::resetHighscoreTable() {
    const int64_t time = now();
    for (int32_t i = 0; i < HIGHSCORE_COUNT; ++i) {
        HIGHSCOREENTRY& entry = highscores[i];
        std::memset(&entry, 0, sizeof entry);
        entry.score = 100000 - 10000 * i;
        entry.wave = 10 - i;
        entry.time = time;
    }
}

int32_t GameConfigurationRecord::insertHighscore(int32_t score, int32_t wave, int32_t difficulty, bool cheatFree,
                                                 const WString& name) {
    int32_t row = 0;
    while (row < HIGHSCORE_COUNT && highscores[row].score >= score) ++row;
    if (row == HIGHSCORE_COUNT) return -1;
    std::memmove(&highscores[row + 1], &highscores[row], sizeof(HIGHSCOREENTRY) * (HIGHSCORE_COUNT - 1 - row));
    HIGHSCOREENTRY& entry = highscores[row];
    std::memset(&entry, 0, sizeof entry);
    storeUtf8Field(entry.name, sizeof entry.name, name);
    entry.score = score;
    entry.wave = wave;
    entry.difficulty = difficulty;
    entry.time = now();
    entry.bCheated = !cheatFree;
    return row;
}

void GameConfigurationRecord::clearBinding(int32_t code) {
    for (auto& action : keyBindings)
        for (int32_t& bound : action)
            if (bound == code) bound = 0;
    for (auto& action : joystickBindings)
        for (int32_t& bound : action)
            if (bound == code) bound = 0;
    if (chatKey == code) chatKey = 0;
}

bool GameConfigurationRecord::sanitize() {
    using namespace recordfix;
    bool changed = utf8Field(productTag, sizeof productTag);
    changed |= utf8Field(versionTag, sizeof versionTag);
    changed |= utf8Field(matchmakingText, sizeof matchmakingText);
    changed |= zero(reserved48, sizeof reserved48);
    auto isLetter = [](uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const bool none = countryCode[0] == '-' && countryCode[1] == '-';
    if (!none && !(isLetter(countryCode[0]) && isLetter(countryCode[1]))) {
        countryCode[0] = countryCode[1] = '-';
        changed = true;
    }
    changed |= zero(padding86, sizeof padding86);
    for (HIGHSCOREENTRY& entry : highscores) changed |= entry.sanitize();

    changed |= orDefault(detailLevel, 0, 1, 1);
    // Also keeps the frame period 1 / maximumFps finite.
    changed |= clamp(maximumFps, 25, 125);
    for (bool* f :
         {&bFullScreen, &bAllowLetterbox, &bBilinearFilter, &bUseVSync, &bShowFps, &bInGameMusic, &bMuteAudio, &bCheats,
          &bTutorial, &bSatelliteAutoFire, &bShowMissionProgress, &bCountryChosen, &bCreatingFirstProfile})
        changed |= flag(*f);
    changed |= zero(padding3061, sizeof padding3061);
    changed |= orDefault(soundQuality, 0, 2, 1);
    changed |= clamp(soundVolume, 0, 24);
    changed |= clamp(musicVolume, 0, 24);
    changed |= zero(padding3078, sizeof padding3078);
    changed |= clamp(sensitivity, 0, 4);
    changed |= clamp(touchSensitivity, 0, 4);
    changed |= orDefault(touchControlMethod, 0, 1, 1);
    changed |= orDefault(touchFiringMethod, 0, 3, 0);
    changed |= zero(padding3133, sizeof padding3133);

    if (masterServerAddress.family != 2) {
        std::memset(&masterServerAddress, 0, sizeof masterServerAddress);
        masterServerAddress.family = 2;
        changed = true;
    }
    changed |= zero(masterServerAddress.zero, sizeof masterServerAddress.zero);
    changed |= orDefault(connectionType, 0, 3, 2);
    changed |= clamp(maxPlayers, 2, 4);
    changed |= orDefault(countryIndex, 0, 240, 0);
    if (!std::isfinite(mapPosition[0]) || !std::isfinite(mapPosition[1]) || !std::isfinite(mapPosition[2])) {
        std::memcpy(mapPosition, DEFAULT_MAP_POSITION, sizeof mapPosition);
        changed = true;
    }
    changed |= clamp(joystickDeadZone, 0, 24);

    // Codes index the input's key-state arrays: anything outside them is unbound.
    for (auto& action : keyBindings)
        for (int32_t& code : action) changed |= keyCode(code);
    for (auto& action : joystickBindings)
        for (int32_t& code : action) changed |= keyCode(code);
    changed |= keyCode(chatKey);
    // One of the input's four controller slots.
    for (int32_t i = 0; i < 2; ++i) changed |= orDefault(joystickNumber[i], 0, 3, i);
    for (int32_t i = 0; i < 3; ++i) changed |= orDefault(mouseButtons[i], 0, 3, i);
    changed |= zero(padding3300, sizeof padding3300);
    changed |= zero(padding3317, sizeof padding3317);
    return changed;
}
