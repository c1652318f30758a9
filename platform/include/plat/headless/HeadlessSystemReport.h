// Fixed system facts of the headless backend, replaceable by tests.
#pragma once

#include <vector>

#include "plat/SystemReport.h"

namespace plat {

struct HeadlessSystemFacts {
    OsVersion os;
    MemoryStatus memory;
    bool processListAvailable = true;
    std::vector<ProcessRow> processes; // in the order the list returns them
};

// The facts that the headless backend reports from now on. Main thread.
void setHeadlessSystemFacts(const HeadlessSystemFacts& facts);
// Back to the built-in values.
void resetHeadlessSystemFacts();
// The built-in values: a plausible, fixed machine.
HeadlessSystemFacts defaultHeadlessSystemFacts();

} // namespace plat
