#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "plat/SystemReport.h"
#include "plat/detail/BackendTable.h"
#include "plat/headless/HeadlessSystemReport.h"

// The real system's facts, read through the backend table's real row.
namespace {
const plat::detail::BackendEntry& real() { return plat::detail::backendEntry(plat::Backend::Real); }
} // namespace

TEST(SystemReport, LinuxFactsAreReadFromTheKernel) {
    const plat::OsVersion os = real().osVersion();
    EXPECT_GE(os.major, 3u);
    EXPECT_EQ(os.platformId, 0u);
    EXPECT_FALSE(os.servicePack.empty());
    EXPECT_FALSE(os.name.empty());

    const plat::MemoryStatus memory = real().memoryStatus();
    EXPECT_GT(memory.totalPhysical, 0u);
    EXPECT_LE(memory.availablePhysical, memory.totalPhysical);
    EXPECT_GE(memory.totalPageFile, memory.totalPhysical);
    EXPECT_LE(memory.loadPercent, 100u);
    EXPECT_GT(memory.totalVirtual, uint64_t(1) << 32); // beyond any 32-bit count
    EXPECT_LT(memory.availableVirtual, memory.totalVirtual);

    std::vector<plat::ProcessRow> rows;
    ASSERT_TRUE(real().listProcesses(rows));
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                               [](const plat::ProcessRow& a, const plat::ProcessRow& b) { return a.pid < b.pid; }));
    const auto self = std::find_if(rows.begin(), rows.end(),
                                   [](const plat::ProcessRow& r) { return r.pid == static_cast<uint32_t>(getpid()); });
    ASSERT_NE(self, rows.end());
    EXPECT_EQ(self->parentPid, static_cast<uint32_t>(getppid()));
    EXPECT_EQ(self->name, "qov_tests");
    // Only the user's own processes (one that ended meanwhile can no longer be asked).
    for (const plat::ProcessRow& row : rows) {
        struct stat owner {};
        if (stat(("/proc/" + std::to_string(row.pid)).c_str(), &owner) == 0) {
            EXPECT_EQ(owner.st_uid, getuid()) << row.name;
        }
    }
}

TEST(SystemReport, TheSystemNameComesFromOsRelease) {
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"NAME=Fedora\nVERSION_ID=40\n", "Fedora"},
        {"PRETTY_NAME='Single quoted'\n", "Single quoted"},
        {"PRETTY_NAME=\"A \\\"quoted\\\" word\"\n", "A \"quoted\" word"},
        {"ID=debian\n", "Linux"},
        {"", "Linux"},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::osNameFromOsRelease(c.text), c.name) << c.text;
}

TEST(SystemReport, HeadlessFactsAreFixedAndReplaceable) {
    plat::HeadlessSystemFacts facts = plat::defaultHeadlessSystemFacts();
    facts.processListAvailable = false;
    facts.os.major = 5;
    plat::setHeadlessSystemFacts(facts);
    std::vector<plat::ProcessRow> rows;
    EXPECT_FALSE(plat::listProcesses(rows));
    EXPECT_EQ(plat::osVersion().major, 5u);
    plat::resetHeadlessSystemFacts();
    EXPECT_TRUE(plat::listProcesses(rows));
    EXPECT_EQ(rows.size(), plat::defaultHeadlessSystemFacts().processes.size());
}
