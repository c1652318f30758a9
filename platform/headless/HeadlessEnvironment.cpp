// The settings a headless run takes from its environment. A headless program has no user to
// close its window: QOV_HEADLESS_CLOSE_AFTER_PASSES=n closes it at idle pass n, so the whole
// start-up and shutdown can run unattended. A misspelt name or a value that is no number in
// range is refused: a run that silently ignored it would never end.
#include <unistd.h>

#include <cstring>
#include <string>

#include "plat/detail/BackendTable.h"
#include "plat/headless/HeadlessScript.h"

extern char** environ;

namespace plat {

namespace {

constexpr const char* kPrefix = "QOV_HEADLESS_";
constexpr const char* kCloseAfterPasses = "QOV_HEADLESS_CLOSE_AFTER_PASSES";
constexpr long kMaxPasses = 1000000;

// A decimal count 0..kMaxPasses, digits only.
bool parsePasses(const std::string& text, int& passes) {
    if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const long value = std::stol(text);
    if (value > kMaxPasses) return false;
    passes = static_cast<int>(value);
    return true;
}

} // namespace

bool detail::applyHeadlessEnvironment(std::string& error) {
    const size_t prefixLength = std::strlen(kPrefix);
    for (char** variable = environ; variable && *variable; ++variable) {
        const std::string entry = *variable;
        if (entry.compare(0, prefixLength, kPrefix) != 0) continue;
        const size_t equals = entry.find('=');
        const std::string name = entry.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : entry.substr(equals + 1);
        if (name != kCloseAfterPasses) {
            error = "unknown headless setting " + name + " (known: " + kCloseAfterPasses + ")";
            return false;
        }
        if (value.empty()) continue; // set to nothing: not set, as QOV_PLATFORM= is
        int passes = 0;
        if (!parsePasses(value, passes)) {
            error = std::string(kCloseAfterPasses) + " must be a pass number from 0 to " + std::to_string(kMaxPasses) +
                    ", not '" + value + "'";
            return false;
        }
        HeadlessScript::get().close(passes);
    }
    return true;
}

} // namespace plat
