#include <gtest/gtest.h>

#include "FatalTrap.h"
#include "util/Version.h"

TEST(UtilVersion, VersionTextEndsWithOneBlank) {
    EXPECT_EQ(testUtf8(getVersionString()), "RaxVesperil v5.05zvd.e 32bit ");
}
