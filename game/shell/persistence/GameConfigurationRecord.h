// The game's own settings as the one fixed-size record (3,336 bytes) that is stored byte for
// byte in the configuration file: option values, the bindings of the two local control
// sets, network and country settings, the high-score table and the play-time bookkeeping.
// Screens and game code read and write the fields directly. GameConfiguration adds the
// file; this part holds the values and what can be done with them without a disk.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/WString.h"
#include "persistence/HIGHSCOREENTRY.h"

class GameConfigurationRecord {
public:
    static constexpr uint32_t BYTESIZE = 3336;
    static constexpr int32_t HIGHSCORE_COUNT = 10;

    // Rows of keyBindings; the column is the control set (0 first player, 1 second player).
    enum KeyAction {
        CONTROLSLEFT,
        CONTROLSRIGHT,
        CONTROLSUP,
        CONTROLSDOWN,
        CONTROLSFIRE,
        CONTROLSALTFIRE,
        CONTROLSMISSILE,
        KEY_ACTION_COUNT
    };
    // Rows of joystickBindings.
    enum JoystickAction { JOYSTICKFIRE, JOYSTICKALTFIRE, JOYSTICKMISSILE, JOYSTICKINGAMEMENU, JOYSTICK_ACTION_COUNT };

    // An IPv4 socket address as it was stored by the first builds: family 2, port and
    // address in network byte order, eight zero bytes.
    struct StoredSocketAddress {
        uint16_t family;
        uint8_t port[2];
        uint8_t address[4];
        uint8_t zero[8];
    };

    // Every byte zero, then every default: option values, bindings, an empty reset table of
    // high scores, the session starting now and no play time yet.
    void setDefaults();
    // Entry i: score 100,000 - 10,000 i, wave 10 - i, difficulty 0, no name, made now.
    void resetHighscoreTable();
    // Enters a finished game's score. The row is the first whose score is smaller (an equal
    // score goes below the older entry); the rows below move down and the last drops out.
    // Returns the row, or -1 when the score does not enter the table.
    int32_t insertHighscore(int32_t score, int32_t wave, int32_t difficulty, bool cheatFree, const WString& name);
    // Unbinds the code from every keyboard and controller action and from chat, so that a code
    // newly bound to one action is bound to that action only.
    void clearBinding(int32_t code);

    // Forces every field of a loaded record into its documented range (or back to its
    // default): option values, bindings, indices, flags, the text fields and the high-score
    // rows; padding is zeroed. Returns whether anything changed.
    bool sanitize();

    uint8_t productTag[32]; // UTF-8 field
    uint8_t versionTag[16]; // UTF-8 field
    uint8_t reserved48[32];
    uint32_t installationId; // drawn once, on the first load that finds 0
    uint8_t countryCode[2];  // two letters, or "--" for none
    uint8_t padding86[2];
    HIGHSCOREENTRY highscores[HIGHSCORE_COUNT]; // best first
    int32_t detailLevel;                        // 0 low, 1 high
    int32_t maximumFps;                         // 25 to 125
    bool bFullScreen;
    bool bAllowLetterbox;
    bool bBilinearFilter;
    bool bUseVSync;
    bool bShowFps;
    uint8_t padding3061[3];
    int32_t soundQuality; // 0, 1, 2: 11,025, 22,050, 44,100 Hz
    int32_t soundVolume;  // 0 to 24
    int32_t musicVolume;  // 0 to 24
    bool bInGameMusic;
    bool bMuteAudio;
    uint8_t padding3078[2];
    int32_t sensitivity;        // 0 to 4
    int32_t touchSensitivity;   // 0 to 4
    int32_t touchControlMethod; // 0 or 1
    int32_t touchFiringMethod;  // 0 to 3
    bool bCheats;
    bool bTutorial;
    bool bSatelliteAutoFire;
    bool bShowMissionProgress;
    uint8_t matchmakingText[32]; // UTF-8 field
    bool bCountryChosen;
    uint8_t padding3133[3];
    StoredSocketAddress masterServerAddress;
    int32_t connectionType; // 0 to 3
    int32_t maxPlayers;     // 2 to 4
    int32_t matchmakingValue;
    int32_t localPort;    // low 16 bits used; 0 = any
    int32_t countryIndex; // 0 to 240
    float mapPosition[3];
    int32_t joystickDeadZone; // 0 to 24
    int32_t keyBindings[KEY_ACTION_COUNT][2];
    int32_t chatKey;
    int32_t joystickNumber[2]; // controller slot 0 to 3 per control set
    int32_t joystickBindings[JOYSTICK_ACTION_COUNT][2];
    int32_t mouseButtons[3]; // 0 to 3 for FIRE, ALTFIRE, MISSILE
    uint8_t padding3300[4];
    int64_t sessionStartTime; // seconds since 1970 UTC
    uint32_t playTime;        // seconds, summed over sessions
    bool bCreatingFirstProfile;
    uint8_t padding3317[19];
};

static_assert(sizeof(bool) == 1);
static_assert(sizeof(GameConfigurationRecord) == GameConfigurationRecord::BYTESIZE);
static_assert(sizeof(GameConfigurationRecord::StoredSocketAddress) == 16);
static_assert(offsetof(GameConfigurationRecord, versionTag) == 32);
static_assert(offsetof(GameConfigurationRecord, installationId) == 80);
static_assert(offsetof(GameConfigurationRecord, countryCode) == 84);
static_assert(offsetof(GameConfigurationRecord, highscores) == 88);
static_assert(offsetof(GameConfigurationRecord, detailLevel) == 3048);
static_assert(offsetof(GameConfigurationRecord, maximumFps) == 3052);
static_assert(offsetof(GameConfigurationRecord, bFullScreen) == 3056);
static_assert(offsetof(GameConfigurationRecord, bAllowLetterbox) == 3057);
static_assert(offsetof(GameConfigurationRecord, bBilinearFilter) == 3058);
static_assert(offsetof(GameConfigurationRecord, bUseVSync) == 3059);
static_assert(offsetof(GameConfigurationRecord, bShowFps) == 3060);
static_assert(offsetof(GameConfigurationRecord, soundQuality) == 3064);
static_assert(offsetof(GameConfigurationRecord, soundVolume) == 3068);
static_assert(offsetof(GameConfigurationRecord, musicVolume) == 3072);
static_assert(offsetof(GameConfigurationRecord, bInGameMusic) == 3076);
static_assert(offsetof(GameConfigurationRecord, bMuteAudio) == 3077);
static_assert(offsetof(GameConfigurationRecord, sensitivity) == 3080);
static_assert(offsetof(GameConfigurationRecord, touchSensitivity) == 3084);
static_assert(offsetof(GameConfigurationRecord, touchControlMethod) == 3088);
static_assert(offsetof(GameConfigurationRecord, touchFiringMethod) == 3092);
static_assert(offsetof(GameConfigurationRecord, bCheats) == 3096);
static_assert(offsetof(GameConfigurationRecord, bTutorial) == 3097);
static_assert(offsetof(GameConfigurationRecord, bSatelliteAutoFire) == 3098);
static_assert(offsetof(GameConfigurationRecord, bShowMissionProgress) == 3099);
static_assert(offsetof(GameConfigurationRecord, matchmakingText) == 3100);
static_assert(offsetof(GameConfigurationRecord, bCountryChosen) == 3132);
static_assert(offsetof(GameConfigurationRecord, masterServerAddress) == 3136);
static_assert(offsetof(GameConfigurationRecord, connectionType) == 3152);
static_assert(offsetof(GameConfigurationRecord, maxPlayers) == 3156);
static_assert(offsetof(GameConfigurationRecord, matchmakingValue) == 3160);
static_assert(offsetof(GameConfigurationRecord, localPort) == 3164);
static_assert(offsetof(GameConfigurationRecord, countryIndex) == 3168);
static_assert(offsetof(GameConfigurationRecord, mapPosition) == 3172);
static_assert(offsetof(GameConfigurationRecord, joystickDeadZone) == 3184);
static_assert(offsetof(GameConfigurationRecord, keyBindings) == 3188);
static_assert(offsetof(GameConfigurationRecord, chatKey) == 3244);
static_assert(offsetof(GameConfigurationRecord, joystickNumber) == 3248);
static_assert(offsetof(GameConfigurationRecord, joystickBindings) == 3256);
static_assert(offsetof(GameConfigurationRecord, mouseButtons) == 3288);
static_assert(offsetof(GameConfigurationRecord, sessionStartTime) == 3304);
static_assert(offsetof(GameConfigurationRecord, playTime) == 3312);
static_assert(offsetof(GameConfigurationRecord, bCreatingFirstProfile) == 3316);
