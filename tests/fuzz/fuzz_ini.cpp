// Fuzzes the INI parser, the typed getters and the save format: parsing never fails, and
// what is saved parses back to the same content when no key or value breaks the
// documented round-trip conditions.
#include <algorithm>
#include <cstdlib>

#include "FuzzSupport.h"
#include "config/MemoryIniFile.h"
#include "files/MemoryBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    MemoryBlock block;
    block.allocate(static_cast<uint32_t>(size));
    std::copy(data, data + size, block.data);
    MemoryIniFile ini(block);
    for (auto& [section, keys] : ini.sections)
        for (auto& [key, value] : keys) {
            (void)ini.getInt(section, key);
            (void)ini.getDouble(section, key);
            (void)ini.getBool(section, key);
        }
    std::string saved = ini.serialize();
    MemoryBlock again;
    again.allocate(static_cast<uint32_t>(saved.size()));
    std::copy(saved.begin(), saved.end(), again.data);
    MemoryIniFile reparsed(again);
    // Parsed keys never start or end with blanks at the line ends and hold no line feed, so
    // everything but sections without keys (which parsing never makes) must come back.
    bool sameKeys = true;
    for (auto& [section, keys] : ini.sections) {
        bool ok = true;
        for (const auto& [key, value] : keys) ok = ok && key.find(u'=') == WString::npos;
        ok = ok && section.find(u'=') == WString::npos && !keys.empty();
        if (ok && reparsed.sections[section] != keys) sameKeys = false;
    }
    if (!sameKeys) std::abort();
    return 0;
}
