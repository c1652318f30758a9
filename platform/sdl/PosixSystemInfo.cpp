// Machine and user facts from POSIX calls and the environment.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "plat/SystemInfo.h"

namespace plat {

std::string computerName() {
    char buffer[256] = {};
    if (::gethostname(buffer, sizeof buffer - 1) != 0) return {};
    return buffer;
}

std::string userName() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    const char* user = std::getenv("USER");
    return user ? user : "";
}

std::string languageCode() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string code;
        for (const char* p = value; *p >= 'a' && *p <= 'z' && code.size() < 3; ++p) code += *p;
        // "C" and "POSIX" give no letters in a-z and so no language.
        return (code.size() >= 2) ? code : std::string();
    }
    return {};
}

int64_t processId() { return int64_t(getpid()); }

} // namespace plat
