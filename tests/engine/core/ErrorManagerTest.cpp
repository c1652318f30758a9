#include <gtest/gtest.h>

#include "FatalTrap.h"
#include "core/ErrorManager.h"

TEST(ErrorManager, ResultCodesAreNamedWithTheirHexValue) {
    const struct {
        int32_t code;
        const char* expected;
    } cases[] = {
        {0, "S_OK"},
        {1, "S_OK"},
        {0x7FFFFFFF, "S_OK"},
        {static_cast<int32_t>(0x88760868u), "D3DERR_DEVICELOST (0x88760868)"},
        {static_cast<int32_t>(0x8007000Cu), "DIERR_NOTACQUIRED (0x8007000c)"},
        {static_cast<int32_t>(0x80000001u), "Unknown (0x80000001)"},
    };
    for (const auto& c : cases) EXPECT_EQ(testUtf8(ErrorManager::getHRESULTString(c.code)), c.expected) << c.code;
}

TEST(ErrorManager, FatalTextsHaveFiveLinesWithAStatementAndFourWithout) {
    FatalReport assertion{u"Assertion failed.", u"i>0", "Loader::soundGroupRes", "Loader.cpp", 42};
    EXPECT_EQ(testUtf8(ErrorManager::formatFatalText(assertion)),
              "Error: Assertion failed.\n Statement: i>0\n Function: Loader::soundGroupRes()\n File: Loader.cpp\n"
              " Line: 42");
    FatalReport plain{u"Could not find resource 'x'.", u"", "ResourceManager::find", "ResourceManager.cpp", 7};
    EXPECT_EQ(testUtf8(ErrorManager::formatFatalText(plain)),
              "Error: Could not find resource 'x'.\n Function: ResourceManager::find()\n File: ResourceManager.cpp\n"
              " Line: 7");
}
