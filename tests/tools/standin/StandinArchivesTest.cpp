// The data the build puts beside the program (the archives, the static configuration, the loose
// level files, the documentation) are its installed data: every account that runs the program
// reads them, whatever the umask of the account that built it (the generator and the build give
// them their modes; built under umask 077 they are as here). The programs beside them follow the
// umask, as any compiler's output does.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string octal(fs::perms mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
    return text;
}

bool isProgram(const fs::path& path) {
    char magic[4] = {};
    std::ifstream(path, std::ios::binary).read(magic, 4);
    return magic[0] == 0x7F && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F';
}

// Every data file below `folder` whose mode is not 0644 and every folder not 0755, as
// "name mode"; `files` counts the data files seen.
std::vector<std::string> unsharedData(const std::string& folder, int& files) {
    const fs::perms file = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    const fs::perms subfolder = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec;
    std::vector<std::string> found;
    files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const fs::perms mode = entry.symlink_status().permissions() & fs::perms::all;
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_directory()) {
            if (mode != subfolder) found.push_back(name + " " + octal(mode));
        } else if (entry.is_regular_file() && !isProgram(entry.path())) {
            ++files;
            if (mode != file) found.push_back(name + " " + octal(mode));
        }
    }
    return found;
}

} // namespace

TEST(StandinArchives, EveryDataFileBesideTheProgramIsReadableByEveryAccount) {
    int files = 0;
    EXPECT_EQ(unsharedData(QOV_STANDIN_DATA, files), std::vector<std::string>());
    // The main, language, level and three code pages' font archives, each at two resolutions,
    // the static configuration and the documentation at least.
    EXPECT_GE(files, 14);
}
