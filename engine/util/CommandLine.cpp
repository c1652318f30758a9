// The kept command-line arguments.
#include "util/CommandLine.h"

#include <algorithm>

std::vector<WString> commandLineArguments;

bool hasCommandLineArgument(const WString& argument) {
    return std::find(commandLineArguments.begin(), commandLineArguments.end(), argument) != commandLineArguments.end();
}
