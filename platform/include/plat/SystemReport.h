// Facts for the system report at the top of the log: the operating system's version, the
// memory status and the list of running processes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct OsVersion {
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
    // 1 Windows 9x-based, 2 Windows NT-based; 0 for any other system (Linux).
    uint32_t platformId = 0;
    std::string servicePack; // UTF-8; on Linux the kernel's version text
    // UTF-8; on Linux the distribution's name from os-release ("Debian GNU/Linux 12
    // (bookworm)"), "Linux" when it names none; empty on the systems the numbers name.
    std::string name;
};

// All byte counts are 64-bit: a 64-bit address space does not fit 32 bits even in KiB.
struct MemoryStatus {
    uint32_t loadPercent = 0;
    uint64_t totalPhysical = 0;
    uint64_t availablePhysical = 0;
    uint64_t totalPageFile = 0; // physical memory plus swap
    uint64_t availablePageFile = 0;
    uint64_t totalVirtual = 0; // the process's address space (or its limit)
    uint64_t availableVirtual = 0;
};

struct ProcessRow {
    uint32_t pid = 0;
    uint32_t parentPid = 0;
    std::string name; // UTF-8
};

// On Linux: from uname(), the release "6.1.0-..." giving 6, 1 and 0, and the name from
// /etc/os-release (else /usr/lib/os-release). Main thread.
OsVersion osVersion();
// The name an os-release text gives: PRETTY_NAME, else NAME (quotes and escapes undone),
// else "Linux".
std::string osNameFromOsRelease(const std::string& text);
// On Linux: from /proc/meminfo and /proc/self/status. Main thread.
MemoryStatus memoryStatus();
// The processes of the current user (others' processes are not ours to report), sorted
// by process id; false when no list can be taken. Main thread.
bool listProcesses(std::vector<ProcessRow>& rows);

} // namespace plat
