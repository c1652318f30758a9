// The text families: keys read by index, entry n being the family's first id plus n. Readers
// take an index that comes from outside (a settings or profile file, the network) through
// Language::getFamily with the family's first id and count, which refuses an index outside it.
#pragma once

#include <cstdint>

#include "language/TextIds.h"

inline constexpr int32_t kKeyNameTextCount = TXT_DIK_MOUSEBUTTON3 - TXT_DIK_NONE + 1; // 190
inline constexpr int32_t kCountryTextCount = TXT_COUNTRYZW - TXT_COUNTRYNONE + 1;     // 241, index 0: none
inline constexpr int32_t kOnOffTextCount = 2;
inline constexpr int32_t kDetailTextCount = 2;
inline constexpr int32_t kSoundQualityTextCount = 3;
inline constexpr int32_t kSensitivityTextCount = 5;
inline constexpr int32_t kMouseButtonTextCount = 3;
inline constexpr int32_t kNetConnectionTypeTextCount = 4;
inline constexpr int32_t kNetRangeTextCount = 3;
inline constexpr int32_t kDifficultyTextCount = 3;
inline constexpr int32_t kTouchSensitivityTextCount = 5;
inline constexpr int32_t kControlMethodTextCount = 2;
inline constexpr int32_t kFiringMethodTextCount = 4;
inline constexpr int32_t kUnlockableTextCount = 31; // by unlockable index through its own table
inline constexpr int32_t kMedalTextCount = 13;      // names from TXT_MEDALWAVE40MULTIKILL, hints from ...HINT
inline constexpr int32_t kPlanetNameTextCount = 12;
inline constexpr int32_t kArtifactTextCount = 4;
inline constexpr int32_t kWeaponNameTextCount = 13;
inline constexpr int32_t kSatelliteNameTextCount = 4;
inline constexpr int32_t kBonusNameTextCount = 14;
inline constexpr int32_t kHenperorBubbleTextCount = 3;
inline constexpr int32_t kEarthBubbleTextCount = 9;
inline constexpr int32_t kBossQuipTextCount = 12;

// The numbering the rest of the system relies on: a change to the registry that moves an
// id stops the build here.
#define QOV_TEXT_IDS_MOVED                                                                                             \
    "a text key was inserted, removed or moved in tools/language/registry.txt, and ids are fixed: add a text by "      \
    "renaming one of its RESERVEDnnnn keys instead (its head says how)"
static_assert(TXT_DIK_NONE == 12 && TXT_DIK_MOUSEBUTTON3 == 201, QOV_TEXT_IDS_MOVED);
static_assert(TXT_COUNTRYNONE == 202 && TXT_COUNTRYZW == 442, QOV_TEXT_IDS_MOVED);
static_assert(TXT_CONFIRM == 443 && TXT_DIFFICULTY2HINT == 586, QOV_TEXT_IDS_MOVED);
static_assert(TXT_NETWORKWIZARD == 587 && TXT_FLYMISSIONTITLE == 701, QOV_TEXT_IDS_MOVED);
static_assert(TXT_CUSTOMIZE == 702 && TXT_COPYRIGHT == 852, QOV_TEXT_IDS_MOVED);
static_assert(TXT_CREDITS == 853 && TXT_CREDITS10B172 == 1063, QOV_TEXT_IDS_MOVED);
static_assert(TXT_NETPLACEHOLDER0 == 1064 && TXT_MISSIONPROGRESSQUESTIONMARKS == 1149, QOV_TEXT_IDS_MOVED);
static_assert(TXT_CUTSCENEINTRO1X1 == 1230 && TXT_CUTSCENEWIN3X6 == 1437, QOV_TEXT_IDS_MOVED);
static_assert(TXT_CHAPTERX == 1438 && TXT_GAMEOVER == 1516, QOV_TEXT_IDS_MOVED);
static_assert(TXT_BUBBLEHENPEROR1 == 1517 && TXT_TIPAVOIDTERRAIN == 1570, QOV_TEXT_IDS_MOVED);
static_assert(TXT_IOS_CLICKTOCHANGEPLAYERS == 1577 && TXT_IOS_SENSITIVITY == 1599, QOV_TEXT_IDS_MOVED);
static_assert(TXT_GAMEDESCRIPTION_3 == 1624 && kTextCount == 1641, QOV_TEXT_IDS_MOVED);
static_assert(TXT_ENUMSENSITIVITY4 - TXT_ENUMSENSITIVITY0 + 1 == kSensitivityTextCount, QOV_TEXT_IDS_MOVED);
static_assert(TXT_PLANETNAME11 - TXT_PLANETNAME0 + 1 == kPlanetNameTextCount, QOV_TEXT_IDS_MOVED);
static_assert(TXT_WEAPONNAME12 - TXT_WEAPONNAME0 + 1 == kWeaponNameTextCount, QOV_TEXT_IDS_MOVED);
static_assert(TXT_SATELLITENAME3 - TXT_SATELLITENAME0 + 1 == kSatelliteNameTextCount, QOV_TEXT_IDS_MOVED);
static_assert(TXT_BONUSNAME13 - TXT_BONUSNAME0 + 1 == kBonusNameTextCount, QOV_TEXT_IDS_MOVED);
static_assert(TXT_MEDALWINHINT - TXT_MEDALWAVE40MULTIKILL + 1 == 2 * kMedalTextCount, QOV_TEXT_IDS_MOVED);
static_assert(TXT_ENUMFIRINGMETHOD3DESC - TXT_ENUMFIRINGMETHOD0DESC + 1 == kFiringMethodTextCount, QOV_TEXT_IDS_MOVED);
static_assert(TXT_IOS_ENUMSENSITIVITY4 - TXT_IOS_ENUMSENSITIVITY0 + 1 == kTouchSensitivityTextCount,
              QOV_TEXT_IDS_MOVED);
static_assert(TXT_BUBBLEEARTH8 - TXT_BUBBLEEARTH0 + 1 == kEarthBubbleTextCount, QOV_TEXT_IDS_MOVED);
static_assert(TXT_BUBBLEBOSSQUIPB11 - TXT_BUBBLEBOSSQUIPB0 + 1 == kBossQuipTextCount, QOV_TEXT_IDS_MOVED);

#undef QOV_TEXT_IDS_MOVED
