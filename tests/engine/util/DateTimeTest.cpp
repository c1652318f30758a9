#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "FatalTrap.h"
#include "util/DateTime.h"

TEST(UtilDateTime, FormatsUtcCalendarTime) {
    const struct {
        int64_t seconds;
        const char* expected;
    } cases[] = {
        {0, "1970-01-01 00.00.00"},
        {86399, "1970-01-01 23.59.59"},
        {-1, "1969-12-31 23.59.59"},
        {951782400, "2000-02-29 00.00.00"},
        {4102444799, "2099-12-31 23.59.59"},
        // Beyond what the calendar conversion can represent: no text rather than garbage.
        {std::numeric_limits<int64_t>::max(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(testUtf8(formatUtcDateTime(c.seconds)), c.expected) << c.seconds;
}
