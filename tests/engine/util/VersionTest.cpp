#include <gtest/gtest.h>

#include "FatalTrap.h"
#include "util/Version.h"

TEST(UtilVersion, VersionTextNamesTheWordSizeOfTheBuildAndEndsWithOneBlank) {
    static_assert(sizeof(void*) == 8, "the expected text is that of a 64-bit build");
    EXPECT_EQ(testUtf8(getVersionString()), "RaxVesperil v5.05zvd.e 64bit ");
}
