// Routes the system report's queries to the real system or to the headless facts.
#include "plat/Backend.h"
#include "plat/SystemReport.h"

namespace plat {

OsVersion posixOsVersion();                           // sdl/PosixSystemReport.cpp
MemoryStatus posixMemoryStatus();                     // sdl/PosixSystemReport.cpp
bool posixListProcesses(std::vector<ProcessRow>&);    // sdl/PosixSystemReport.cpp
OsVersion headlessOsVersion();                        // headless/HeadlessSystemReport.cpp
MemoryStatus headlessMemoryStatus();                  // headless/HeadlessSystemReport.cpp
bool headlessListProcesses(std::vector<ProcessRow>&); // headless/HeadlessSystemReport.cpp

OsVersion osVersion() { return backend() == Backend::Headless ? headlessOsVersion() : posixOsVersion(); }

MemoryStatus memoryStatus() { return backend() == Backend::Headless ? headlessMemoryStatus() : posixMemoryStatus(); }

bool listProcesses(std::vector<ProcessRow>& rows) {
    return backend() == Backend::Headless ? headlessListProcesses(rows) : posixListProcesses(rows);
}

} // namespace plat
