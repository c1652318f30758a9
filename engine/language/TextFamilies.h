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
static_assert(TXT_DIK_NONE == 12 && TXT_DIK_MOUSEBUTTON3 == 201);
static_assert(TXT_COUNTRYNONE == 202 && TXT_COUNTRYZW == 442);
static_assert(TXT_CONFIRM == 443 && TXT_DIFFICULTY2HINT == 586);
static_assert(TXT_NETWORKWIZARD == 587 && TXT_FLYMISSIONTITLE == 701);
static_assert(TXT_CUSTOMIZE == 702 && TXT_COPYRIGHT == 852);
static_assert(TXT_CREDITS == 853 && TXT_CREDITS10B172 == 1063);
static_assert(TXT_NETPLACEHOLDER0 == 1064 && TXT_MISSIONPROGRESSQUESTIONMARKS == 1149);
static_assert(TXT_CUTSCENEINTRO1X1 == 1230 && TXT_CUTSCENEWIN3X6 == 1437);
static_assert(TXT_CHAPTERX == 1438 && TXT_GAMEOVER == 1516);
static_assert(TXT_BUBBLEHENPEROR1 == 1517 && TXT_TIPAVOIDTERRAIN == 1570);
static_assert(TXT_IOS_CLICKTOCHANGEPLAYERS == 1577 && TXT_IOS_SENSITIVITY == 1599);
static_assert(TXT_GAMEDESCRIPTION_3 == 1624 && kTextCount == 1641);
static_assert(TXT_ENUMSENSITIVITY4 - TXT_ENUMSENSITIVITY0 + 1 == kSensitivityTextCount);
static_assert(TXT_PLANETNAME11 - TXT_PLANETNAME0 + 1 == kPlanetNameTextCount);
static_assert(TXT_WEAPONNAME12 - TXT_WEAPONNAME0 + 1 == kWeaponNameTextCount);
static_assert(TXT_SATELLITENAME3 - TXT_SATELLITENAME0 + 1 == kSatelliteNameTextCount);
static_assert(TXT_BONUSNAME13 - TXT_BONUSNAME0 + 1 == kBonusNameTextCount);
static_assert(TXT_MEDALWINHINT - TXT_MEDALWAVE40MULTIKILL + 1 == 2 * kMedalTextCount);
static_assert(TXT_ENUMFIRINGMETHOD3DESC - TXT_ENUMFIRINGMETHOD0DESC + 1 == kFiringMethodTextCount);
static_assert(TXT_IOS_ENUMSENSITIVITY4 - TXT_IOS_ENUMSENSITIVITY0 + 1 == kTouchSensitivityTextCount);
static_assert(TXT_BUBBLEEARTH8 - TXT_BUBBLEEARTH0 + 1 == kEarthBubbleTextCount);
static_assert(TXT_BUBBLEBOSSQUIPB11 - TXT_BUBBLEBOSSQUIPB0 + 1 == kBossQuipTextCount);
