// The statistics screen's lines and the number formats they use.
#include "career/ContextCareerStatistics.h"

#include <cmath>

#include "base/Format.h"
#include "font/FontQuad.h"
#include "frontend/MenuScreenParts.h"
#include "global/GlobalUtilities.h"
#include "language/FormatThousands.h"
#include "language/TextIds.h"
#include "persistence/ProfileData.h"
#include "persistence/Stats.h"
#include "services/GameServices.h"
#include "text/TextRenderable.h"

WString formatFlightTime(double seconds) {
    // Truncation of a double beyond the int range is undefined: a damaged value is held.
    const double held = std::isnan(seconds) ? 0.0 : std::fmin(std::fmax(seconds, 0.0), 2147483647.0);
    const int32_t t = int32_t(held);
    const int32_t minutes = t / 60;
    const int32_t hours = minutes / 60;
    return formatString(u"%02d:%02d:%02d", hours, minutes - 60 * hours, t - 60 * minutes);
}

WString formatLargeNumber(int32_t remainder, int32_t billions) {
    // The billions followed by the remainder with its leading zeros and separators is the
    // whole number grouped by three; taken as one 64-bit number, a remainder that reached a
    // billion carries instead of losing it.
    const int64_t total = int64_t(billions) * 1000000000 + remainder;
    return formatThousands(total, GameServices::text(TXT_THOUSANDSEPARATOR));
}

WString formatPercentage(int32_t part, int32_t total) {
    const float percent = total > 0 ? float(part) / float(total) * 100.0f : 0.0f;
    return formatString(u"%.2lf%%", double(percent));
}

void ContextCareerStatistics::statLines(const Stats& s, WString captions[12], WString values[12]) {
    const auto text = &GameServices::text;
    const int32_t captionIds[12] = {TXT_STATSCORE,          TXT_STATPLAYTIME,        TXT_STATMISSIONSFLOWN,
                                    TXT_STATMISSIONSCOMPLETED, TXT_STATMISSILESFIRED, TXT_STATLIVESLOST,
                                    TXT_STATKEYSCOLLECTED,  TXT_STATSHOTACCURACY,    TXT_STATPOWERUPSCOLLECTED,
                                    TXT_STATFOODCOLLECTED,  TXT_STATCOINSCOLLECTED,  TXT_STATKILLRATIO};
    for (int32_t i = 0; i < 12; ++i) captions[i] = text(captionIds[i]);
    values[0] = formatLargeNumber(s.score, s.scoreBillions);
    values[1] = formatFlightTime(s.playTime);
    values[2] = formatThousands(s.missionsFlown);
    values[3] = formatThousands(s.missionsCompleted);
    values[4] = formatThousands(s.missilesUsed);
    values[5] = formatThousands(s.livesLost);
    values[6] = formatThousands(s.keysCollected);
    values[7] = formatPercentage(s.shotsImpacted, s.shotsFired);
    values[8] = formatPercentage(s.powerupsCollected, s.powerupsSpawned);
    values[9] = formatPercentage(s.foodCollected, s.foodSpawned);
    values[10] = formatPercentage(s.coinsCollected, s.coinsSpawned);
    values[11] = formatPercentage(s.enemiesKilled, s.enemiesSpawned);
}

ContextCareerStatistics::ContextCareerStatistics() {
    menu_parts::useMenuBackground(*this);
    menu_parts::addTitle(*this, TXT_CAREERSTATISTICS);
    menu_parts::addBackButton(*this, TXT_BACK);
    Stats empty;
    empty.reset();
    const ProfileData* profile = gameServices().currentProfile();
    WString captions[12], values[12];
    statLines(profile ? profile->totalStats : empty, captions, values);
    for (int32_t i = 0; i < 12; ++i) addStatLine(0.0f, 150.0f - 30.0f * float(i), 0.0f, captions[i], values[i]);
}

ContextCareerStatistics::~ContextCareerStatistics() = default;

void ContextCareerStatistics::addStatLine(float x, float y, float z, const WString& caption, const WString& value) {
    FontQuad* font = gameServices().font(FONT_MEDIUM);
    const float dir = gLayoutDirectionF;
    auto* captionText = new TextRenderable(x - 5.0f * dir, y, z, caption, font, 0xff80ff80u);
    captionText->bShadow = false;
    captionText->flags = uint32_t(gAlignTrailingMiddle);
    addChild(captionText);
    auto* valueText = new TextRenderable(x + 5.0f * dir, y, z, value, font, 0xffffffffu);
    valueText->flags = uint32_t(gAlignLeadingMiddle);
    addChild(valueText);
}
