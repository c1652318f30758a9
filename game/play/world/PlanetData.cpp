// The planet tables.
#include "world/PlanetData.h"

#include "audio/SoundStream.h"
#include "base/Fatal.h"
#include "language/TextIds.h"
#include "resource/ResourceManager.h"

namespace PlanetData {

bool enterHyperspace(int32_t planet) {
    // A negative planet would read before the table as surely as 12 reads past it.
    QOV_ASSERT_TEXT(planet >= 0 && planet < NUMPLANETS, u"planet<12");
    static const bool kHyperspace[NUMPLANETS] = {true, true, true, false, true, false,
                                                 true, false, true, true, false, false};
    return kHyperspace[planet];
}

WString getLevelFile(int32_t planet) {
    switch (planet) {
    case 3: return u"./levels/water.lev";
    case 5: return u"./levels/cave.lev";
    case 7: return u"./levels/storm.lev";
    case 10: return u"./levels/earth.lev";
    default: return WString();
    }
}

int32_t getPlanetMusic(int32_t planet) {
    static const int32_t kMusic[NUMPLANETS] = {1, 2, 3, 6, 1, 2, 3, 1, 2, 3, 6, 7};
    if (planet < 0 || planet >= NUMPLANETS) QOV_ERROR(u"Should not be here");
    return kMusic[planet];
}

int32_t getStarfieldStyle(int32_t planet) {
    if (planet < 0 || planet > NUMPLANETS) QOV_ERROR(u"Should not be here");
    return STARFIELD_DEFAULT;
}

int32_t getHyperspaceTip(int32_t planet, bool touch) {
    switch (planet) {
    case 0: return touch ? TXT_IOS_TIPAUTOFIRE : TXT_TIPAUTOFIRE;
    case 1: return touch ? TXT_IOS_TIPMISSILES : TXT_TIPMISSILES;
    case 2: return TXT_TIPHEAT;
    case 3: return touch ? TXT_CONTROLMETHODCHANGE : TXT_TIPSIMULTANEOUSFIRE;
    case 4: return TXT_TIPOVERHEAT;
    case 5: return TXT_TIPSLOWFIRE;
    case 6: return TXT_TIPKEYS;
    case 7: return TXT_TIPWEAKNESS;
    case 8: return touch ? 0 : TXT_TIPPAUSE;
    case 9: return TXT_TIPRESISTMISSILES;
    default: return 0;
    }
}

SoundStream* musicEnum2SoundStream(int32_t track) {
    static const char16_t* const kStreams[9] = {nullptr,          u"musicGame1",   u"musicGame2",
                                                u"musicGame3",    u"musicBossFight", u"musicVillain",
                                                u"musicWin",      u"musicTheme",   u"musicWindHowl"};
    if (track < 0 || track > 8) QOV_ERROR(u"Should not be here.");
    if (!kStreams[track]) return nullptr;
    // A game without loaded resources (unit tests, the headless solo runs) plays no music.
    if (!ResourceResolver::installed()) return nullptr;
    return ResourceManager::findInstalled<SoundStream>(true, kStreams[track]);
}

} // namespace PlanetData
