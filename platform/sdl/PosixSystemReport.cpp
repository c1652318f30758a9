// System report facts from Linux: uname(), os-release, /proc/meminfo, /proc/self/status and
// the /proc/<pid>/stat files of the user's own processes.
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "plat/SystemReport.h"
#include "plat/detail/BackendTable.h"

namespace plat {

namespace {

// Reads "Key:   123 kB" lines; returns the number in bytes, or 0 when the key is absent.
uint64_t kibibyteField(const std::string& file, const char* key) {
    std::ifstream in(file);
    std::string line;
    const size_t keyLength = std::strlen(key);
    while (std::getline(in, line)) {
        if (line.compare(0, keyLength, key) == 0 && line.size() > keyLength && line[keyLength] == ':')
            return std::strtoull(line.c_str() + keyLength + 1, nullptr, 10) * 1024;
    }
    return 0;
}

// The user address space of the machine: 47 bits on x86-64 (4-level paging), 48 elsewhere.
uint64_t addressSpaceSize() {
#if defined(__x86_64__)
    return uint64_t(1) << 47;
#else
    return sizeof(void*) >= 8 ? uint64_t(1) << 48 : uint64_t(1) << 32;
#endif
}

// The value of an os-release assignment: shell-like, so quotes are dropped and a backslash
// keeps the character after it.
std::string unquoted(const std::string& value) {
    std::string out;
    char quote = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (quote == 0 && (c == '"' || c == '\'')) {
            quote = c;
        } else if (quote != 0 && c == quote) {
            quote = 0;
        } else if (c == '\\' && quote != '\'' && i + 1 < value.size()) {
            out += value[++i];
        } else {
            out += c;
        }
    }
    return out;
}

std::string readSmallFile(const char* path) {
    std::ifstream in(path);
    std::string text, line;
    // os-release is a few hundred bytes; a cap keeps a strange file from costing anything.
    while (text.size() < 65536 && std::getline(in, line)) text += line + '\n';
    return text;
}

} // namespace

std::string osNameFromOsRelease(const std::string& text) {
    std::string pretty, name;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("PRETTY_NAME=", 0) == 0) pretty = unquoted(line.substr(12));
        if (line.rfind("NAME=", 0) == 0) name = unquoted(line.substr(5));
    }
    if (!pretty.empty()) return pretty;
    return name.empty() ? "Linux" : name;
}

OsVersion detail::posixOsVersion() {
    OsVersion v;
    utsname names{};
    if (::uname(&names) != 0) return v;
    unsigned parts[3] = {0, 0, 0};
    const char* p = names.release;
    for (int i = 0; i < 3; ++i) {
        char* end = nullptr;
        parts[i] = static_cast<unsigned>(std::strtoul(p, &end, 10));
        if (end == p || *end != '.') break;
        p = end + 1;
    }
    v.major = parts[0];
    v.minor = parts[1];
    v.build = parts[2];
    v.platformId = 0;
    v.servicePack = names.version;
    std::string release = readSmallFile("/etc/os-release");
    if (release.empty()) release = readSmallFile("/usr/lib/os-release");
    v.name = osNameFromOsRelease(release);
    return v;
}

MemoryStatus detail::posixMemoryStatus() {
    MemoryStatus m;
    m.totalPhysical = kibibyteField("/proc/meminfo", "MemTotal");
    m.availablePhysical = kibibyteField("/proc/meminfo", "MemAvailable");
    m.totalPageFile = m.totalPhysical + kibibyteField("/proc/meminfo", "SwapTotal");
    m.availablePageFile = m.availablePhysical + kibibyteField("/proc/meminfo", "SwapFree");
    if (m.totalPhysical > 0) m.loadPercent = static_cast<uint32_t>(100 - 100 * m.availablePhysical / m.totalPhysical);
    rlimit limit{};
    m.totalVirtual = addressSpaceSize();
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        m.totalVirtual = std::min<uint64_t>(m.totalVirtual, limit.rlim_cur);
    const uint64_t used = kibibyteField("/proc/self/status", "VmSize");
    m.availableVirtual = used < m.totalVirtual ? m.totalVirtual - used : 0;
    return m;
}

bool detail::posixListProcesses(std::vector<ProcessRow>& rows) {
    rows.clear();
    DIR* proc = ::opendir("/proc");
    if (!proc) return false;
    const uid_t user = ::getuid();
    while (dirent* entry = ::readdir(proc)) {
        const char* name = entry->d_name;
        if (!*name || std::strspn(name, "0123456789") != std::strlen(name)) continue;
        // A process folder belongs to the process's effective user.
        const std::string folder = std::string("/proc/") + name;
        struct stat owner {};
        if (::stat(folder.c_str(), &owner) != 0 || owner.st_uid != user) continue;
        std::ifstream in(folder + "/stat");
        std::string stat;
        if (!std::getline(in, stat)) continue; // ended meanwhile, or not readable to us
        // "pid (comm) state ppid ...": comm may hold blanks and parentheses; the last ')'
        // ends it.
        const size_t open = stat.find('(');
        const size_t close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open) continue;
        ProcessRow row;
        row.pid = static_cast<uint32_t>(std::strtoul(stat.c_str(), nullptr, 10));
        row.name = stat.substr(open + 1, close - open - 1);
        std::istringstream rest(stat.substr(close + 1));
        std::string state;
        unsigned long parent = 0;
        if (!(rest >> state >> parent)) continue;
        row.parentPid = static_cast<uint32_t>(parent);
        rows.push_back(std::move(row));
    }
    ::closedir(proc);
    std::sort(rows.begin(), rows.end(), [](const ProcessRow& a, const ProcessRow& b) { return a.pid < b.pid; });
    return true;
}

} // namespace plat
