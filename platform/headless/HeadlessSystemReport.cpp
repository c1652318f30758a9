// The headless system facts: fixed values, so that logs of headless runs compare equal.
#include "plat/headless/HeadlessSystemReport.h"
#include "plat/detail/BackendTable.h"

namespace plat {

namespace {
HeadlessSystemFacts& facts() {
    static HeadlessSystemFacts current = defaultHeadlessSystemFacts();
    return current;
}
} // namespace

HeadlessSystemFacts defaultHeadlessSystemFacts() {
    HeadlessSystemFacts f;
    f.os = OsVersion{6, 1, 0, 0, "headless", "Headless Linux"};
    constexpr uint64_t GiB = uint64_t(1) << 30;
    f.memory = MemoryStatus{50, 8 * GiB, 4 * GiB, 10 * GiB, 6 * GiB, uint64_t(1) << 47, (uint64_t(1) << 47) - GiB};
    f.processes = {{1, 0, "init"}, {100, 1, "RaxVesperil"}};
    return f;
}

void setHeadlessSystemFacts(const HeadlessSystemFacts& replacement) { facts() = replacement; }
void resetHeadlessSystemFacts() { facts() = defaultHeadlessSystemFacts(); }

OsVersion detail::headlessOsVersion() { return facts().os; }
MemoryStatus detail::headlessMemoryStatus() { return facts().memory; }

bool detail::headlessListProcesses(std::vector<ProcessRow>& rows) {
    if (!facts().processListAvailable) return false;
    rows = facts().processes;
    return true;
}

} // namespace plat
