// Reading the user configuration as every service does it: a key that is missing is first
// written with its default, then read, so the next save leaves a complete file.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "config/MemoryIniFile.h"

// The engine's user configuration while the engine has one (null otherwise): where objects
// the game creates on their own, such as font caches, read their settings.
MemoryIniFile* userConfiguration();
void setUserConfiguration(MemoryIniFile* config);

int32_t configInt(MemoryIniFile& config, const WString& section, const WString& key, int32_t defaultValue);
bool configBool(MemoryIniFile& config, const WString& section, const WString& key, bool defaultValue);
double configDouble(MemoryIniFile& config, const WString& section, const WString& key, double defaultValue);
WString configString(MemoryIniFile& config, const WString& section, const WString& key, const WString& defaultValue);
