// The command line as the program entry received it, kept for the code that reacts to
// arguments such as "-safe".
#pragma once

#include <vector>

#include "base/WString.h"

// Every argument after the program name, in order. Filled by the program entry before
// anything else runs; only read afterwards.
extern std::vector<WString> commandLineArguments;

// True when one argument equals the text exactly (case-sensitive, no trimming, no prefix).
bool hasCommandLineArgument(const WString& argument);
