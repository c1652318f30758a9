// Default-then-read access to the user configuration, with every number checked against
// its range.
#include "config/ConfigKeys.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "base/Log.h"

namespace {

MemoryIniFile* installedUserConfiguration = nullptr;

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The text without the blanks around it, as ASCII; nothing when another character is in it
// (no number is written with one).
std::optional<std::string> asciiCore(const WString& text) {
    size_t first = 0, last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    std::string narrow;
    for (size_t i = first; i < last; ++i) {
        if (text[i] > 0x7E) return std::nullopt;
        narrow.push_back(static_cast<char>(text[i]));
    }
    return narrow;
}

// A whole decimal integer, saturated to 64 bits (so "99999999999" is out of range, not
// wrapped); nothing when the text is anything else.
std::optional<int64_t> strictInt(const WString& text) {
    const std::optional<std::string> narrow = asciiCore(text);
    if (!narrow || narrow->empty()) return std::nullopt;
    const char* first = narrow->data();
    const char* const last = first + narrow->size();
    if (*first == '+' && ++first != last && *first == '-') return std::nullopt;
    int64_t value = 0;
    const std::from_chars_result r = std::from_chars(first, last, value);
    if (r.ptr != last || first == last) return std::nullopt;
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here; the sign says which end it passed.
        return (*first == '-') ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    if (r.ec != std::errc()) return std::nullopt;
    return value;
}

// A whole finite decimal number; nothing for anything else, "nan" and "inf" included.
std::optional<double> strictDouble(const WString& text) {
    const std::optional<std::string> narrow = asciiCore(text);
    if (!narrow || narrow->empty()) return std::nullopt;
    const char* first = narrow->data();
    const char* const last = first + narrow->size();
    if (*first == '+' && ++first != last && *first == '-') return std::nullopt;
    double value = 0.0;
    const std::from_chars_result r = std::from_chars(first, last, value, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != last || first == last || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The warnings stand under the reader's name, the one function a maintainer looks for.
void warnNotANumber(const char* reader, const WString& section, const WString& key, const WString& found,
                    const WString& used) {
    logMessage(reader, formatString(u"WARNING: [%s] %s=%s is not a number; using %s.", section, key, found, used));
}

void warnOutOfRange(const char* reader, const WString& section, const WString& key, const WString& found,
                    const WString& low, const WString& high, const WString& used) {
    logMessage(reader, formatString(u"WARNING: [%s] %s=%s is outside %s to %s; using %s.", section, key, found, low,
                                    high, used));
}

// The checked value of an integer key: fallback when it is not a number, else clamped.
// bChanged tells whether a warning was given (and the stored text must change).
int32_t checkedInt(const char* reader, const WString& section, const WString& key, const WString& text,
                   int32_t fallback, int32_t minimum, int32_t maximum, bool& bChanged) {
    const std::optional<int64_t> parsed = strictInt(text);
    bChanged = true;
    if (!parsed) {
        const int32_t used = std::clamp(fallback, minimum, maximum);
        warnNotANumber(reader, section, key, text, formatString(u"%d", used));
        return used;
    }
    const int32_t used = static_cast<int32_t>(std::clamp<int64_t>(*parsed, minimum, maximum));
    if (used != *parsed)
        warnOutOfRange(reader, section, key, text, formatString(u"%d", minimum), formatString(u"%d", maximum),
                       formatString(u"%d", used));
    else
        bChanged = false;
    return used;
}

} // namespace

MemoryIniFile* userConfiguration() { return installedUserConfiguration; }
void setUserConfiguration(MemoryIniFile* config) { installedUserConfiguration = config; }

int32_t configInt(MemoryIniFile& config, const WString& section, const WString& key, int32_t defaultValue,
                  int32_t minimum, int32_t maximum) {
    if (!config.hasKey(section, key)) config.setInt(section, key, defaultValue);
    bool bChanged = false;
    const int32_t value =
        checkedInt("configInt", section, key, config.getString(section, key), defaultValue, minimum, maximum, bChanged);
    if (bChanged) config.setInt(section, key, value);
    return value;
}

bool configBool(MemoryIniFile& config, const WString& section, const WString& key, bool defaultValue) {
    if (!config.hasKey(section, key)) config.setBool(section, key, defaultValue);
    return config.getBool(section, key);
}

double configDouble(MemoryIniFile& config, const WString& section, const WString& key, double defaultValue,
                    double minimum, double maximum) {
    if (!config.hasKey(section, key)) config.setDouble(section, key, defaultValue);
    const WString text = config.getString(section, key);
    const std::optional<double> parsed = strictDouble(text);
    if (!parsed) {
        const double used = std::clamp(defaultValue, minimum, maximum);
        config.setDouble(section, key, used);
        warnNotANumber("configDouble", section, key, text, config.getString(section, key));
        return used;
    }
    const double used = std::clamp(*parsed, minimum, maximum);
    if (used != *parsed) {
        config.setDouble(section, key, used);
        warnOutOfRange("configDouble", section, key, text, formatString(u"%g", minimum), formatString(u"%g", maximum),
                       config.getString(section, key));
    }
    return used;
}

WString configString(MemoryIniFile& config, const WString& section, const WString& key, const WString& defaultValue) {
    if (!config.hasKey(section, key)) config.setString(section, key, defaultValue);
    return config.getString(section, key);
}

int32_t staticConfigInt(MemoryIniFile& config, const WString& section, const WString& key, int32_t minimum,
                        int32_t maximum) {
    bool bChanged = false;
    return checkedInt("staticConfigInt", section, key, config.getString(section, key), 0, minimum, maximum, bChanged);
}
