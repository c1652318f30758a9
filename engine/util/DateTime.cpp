// The date-time text is formatted by hand from the UTC calendar fields so that no locale
// and no time zone can change it.
#include "util/DateTime.h"

#include <ctime>

#include "base/Format.h"
#include "plat/Clock.h"

WString formatUtcDateTime(int64_t seconds) {
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm calendar{};
    if (static_cast<int64_t>(time) != seconds || !gmtime_r(&time, &calendar)) return WString();
    return formatString(u"%04d-%02d-%02d %02d.%02d.%02d", calendar.tm_year + 1900, calendar.tm_mon + 1,
                        calendar.tm_mday, calendar.tm_hour, calendar.tm_min, calendar.tm_sec);
}

int64_t utcSecondsNow() { return plat::clock().utcSeconds(); }
