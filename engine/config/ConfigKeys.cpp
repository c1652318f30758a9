// Default-then-read access to the user configuration.
#include "config/ConfigKeys.h"

namespace {
MemoryIniFile* installedUserConfiguration = nullptr;
} // namespace

MemoryIniFile* userConfiguration() { return installedUserConfiguration; }
void setUserConfiguration(MemoryIniFile* config) { installedUserConfiguration = config; }

int32_t configInt(MemoryIniFile& config, const WString& section, const WString& key, int32_t defaultValue) {
    if (!config.hasKey(section, key)) config.setInt(section, key, defaultValue);
    return config.getInt(section, key);
}

bool configBool(MemoryIniFile& config, const WString& section, const WString& key, bool defaultValue) {
    if (!config.hasKey(section, key)) config.setBool(section, key, defaultValue);
    return config.getBool(section, key);
}

double configDouble(MemoryIniFile& config, const WString& section, const WString& key, double defaultValue) {
    if (!config.hasKey(section, key)) config.setDouble(section, key, defaultValue);
    return config.getDouble(section, key);
}

WString configString(MemoryIniFile& config, const WString& section, const WString& key, const WString& defaultValue) {
    if (!config.hasKey(section, key)) config.setString(section, key, defaultValue);
    return config.getString(section, key);
}
