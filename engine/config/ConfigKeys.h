// Reading the user configuration as every service does it: a key that is missing is first
// written with its default, then read, so the next save leaves a complete file.
//
// The file is the user's (hand-edited, damaged or hostile), so every number read from it is
// forced into the range the program can work with: a value that is not a number takes the
// default, one outside the range the nearest bound. Either way one warning line names the
// key, what was there and what is used, and the configuration is given the value used, so
// the next save repairs the file. Nothing read here ever ends the program.
#pragma once

#include <cstdint>
#include <limits>

#include "base/WString.h"
#include "config/MemoryIniFile.h"

inline constexpr int32_t kAnyInt32Min = std::numeric_limits<int32_t>::min();
inline constexpr int32_t kAnyInt32Max = std::numeric_limits<int32_t>::max();

// The engine's user configuration while the engine has one (null otherwise): where objects
// the game creates on their own, such as font caches, read their settings.
MemoryIniFile* userConfiguration();
void setUserConfiguration(MemoryIniFile* config);

int32_t configInt(MemoryIniFile& config, const WString& section, const WString& key, int32_t defaultValue,
                  int32_t minimum, int32_t maximum);
bool configBool(MemoryIniFile& config, const WString& section, const WString& key, bool defaultValue);
// A number that is not finite ("nan", "inf") counts as not a number.
double configDouble(MemoryIniFile& config, const WString& section, const WString& key, double defaultValue,
                    double minimum, double maximum);
WString configString(MemoryIniFile& config, const WString& section, const WString& key, const WString& defaultValue);

// A required key of the static configuration: missing is fatal (the program's own file is
// incomplete). Its value is forced into the range like a user value (not a number reads as
// 0 before that), with the same warning, but the file, read only, is not changed.
int32_t staticConfigInt(MemoryIniFile& config, const WString& section, const WString& key, int32_t minimum,
                        int32_t maximum);
