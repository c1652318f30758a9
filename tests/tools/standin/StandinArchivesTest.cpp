// The archives the build makes beside the program are its installed data: every account that
// runs the program reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(StandinArchives, AreReadableByEveryAccount) {
    namespace fs = std::filesystem;
    const fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    int archives = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(QOV_STANDIN_DATA)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("RaxVesperil.dat", 0) != 0 || !entry.is_regular_file()) continue;
        ++archives;
        EXPECT_EQ(entry.status().permissions() & (fs::perms::all), readable | fs::perms::owner_write) << name;
    }
    // The main, language, level and three code pages' font archives, each at two resolutions.
    EXPECT_EQ(archives, 12);
}
