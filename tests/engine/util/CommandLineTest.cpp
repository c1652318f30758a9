#include <gtest/gtest.h>

#include "util/CommandLine.h"

TEST(UtilCommandLine, MatchesWholeArgumentsCaseSensitively) {
    std::vector<WString> saved = commandLineArguments;
    commandLineArguments.clear();
    EXPECT_FALSE(hasCommandLineArgument(u"-safe"));

    commandLineArguments = {u"-window", u"-safe"};
    EXPECT_TRUE(hasCommandLineArgument(u"-safe"));
    EXPECT_TRUE(hasCommandLineArgument(u"-window"));
    for (const char16_t* absent : {u"-SAFE", u"-saf", u"-safe ", u" -safe", u"safe", u""})
        EXPECT_FALSE(hasCommandLineArgument(absent));
    commandLineArguments = saved;
}
