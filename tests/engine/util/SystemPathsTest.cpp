#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "FatalTrap.h"
#include "TempFolder.h"
#include "util/SystemPaths.h"

namespace {

// Sets or unsets an environment variable for one scope and restores its old value.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class ScopedWorkingDirectory {
public:
    explicit ScopedWorkingDirectory(const std::string& path) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~ScopedWorkingDirectory() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

unsigned permissionsOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return 0;
    return info.st_mode & 07777;
}

} // namespace

TEST(UtilSystemPaths, AppDataFolderIsCreatedPrivateBelowTheDataHome) {
    TempFolder temp;
    ScopedEnv xdg("XDG_DATA_HOME", temp.path().c_str());

    std::string expected = temp.path() + "/Fenwright studios/RaxVesperil/5.05zvd/";
    EXPECT_EQ(testUtf8(getAppDataFolder()), expected);
    EXPECT_EQ(testUtf8(getAppDataFolder()), expected); // again, with every level present
    for (const char* level :
         {"/Fenwright studios", "/Fenwright studios/RaxVesperil", "/Fenwright studios/RaxVesperil/5.05zvd"})
        EXPECT_EQ(permissionsOf(temp.path() + level), 0700u) << level;
}

TEST(UtilSystemPaths, AMissingDataHomeIsCreatedPrivate) {
    TempFolder temp;
    const std::string home = temp.path() + "/not/yet";
    ScopedEnv xdg("XDG_DATA_HOME", (home + "/").c_str());

    EXPECT_EQ(testUtf8(getAppDataFolder()), home + "/Fenwright studios/RaxVesperil/5.05zvd/");
    EXPECT_EQ(permissionsOf(temp.path() + "/not"), 0700u);
    EXPECT_EQ(permissionsOf(home), 0700u);
}

TEST(UtilSystemPaths, AnExistingLevelOpenToOthersIsNarrowed) {
    TempFolder temp;
    ScopedEnv xdg("XDG_DATA_HOME", temp.path().c_str());
    std::string maker = temp.file("Fenwright studios");
    ASSERT_EQ(::mkdir(maker.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(maker.c_str(), 0757), 0);
    ASSERT_EQ(::mkdir((maker + "/RaxVesperil").c_str(), 0700), 0);
    ASSERT_EQ(::chmod((maker + "/RaxVesperil").c_str(), 0750), 0);

    getAppDataFolder();
    EXPECT_EQ(permissionsOf(maker), 0700u);
    EXPECT_EQ(permissionsOf(maker + "/RaxVesperil"), 0700u);
    EXPECT_EQ(permissionsOf(maker + "/RaxVesperil/5.05zvd"), 0700u);
    EXPECT_EQ(permissionsOf(temp.path()), 0700u); // the data home itself is not ours: untouched
}

// Without a data folder nothing could be kept, and nothing is written into the current
// directory instead: one line on stderr, status 1.
TEST(UtilSystemPathsDeathTest, WithoutADataFolderTheProgramSaysSoAndStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder temp;
    ScopedWorkingDirectory cwd(temp.path());
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        EXPECT_EXIT(getAppDataFolder(), ::testing::ExitedWithCode(1),
                    "^RaxVesperil: the user-data folder cannot be created \\(neither XDG_DATA_HOME nor HOME names an "
                    "absolute folder\\); stopping.\n$");
    }
    {
        ASSERT_TRUE(std::ofstream(temp.file("Fenwright studios")).good()); // a file where a level belongs
        ScopedEnv xdg("XDG_DATA_HOME", temp.path().c_str());
        EXPECT_EXIT(getAppDataFolder(), ::testing::ExitedWithCode(1),
                    "^RaxVesperil: the user-data folder cannot be created \\('.*/Fenwright studios': Not a "
                    "directory\\); stopping.\n$");
    }
    EXPECT_FALSE(std::filesystem::is_directory(temp.path() + "/Fenwright studios"));
}

TEST(UtilSystemPaths, ProgramFolderAndCurrentDirectory) {
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(testUtf8(getExecutableDirectory()), program.parent_path().string());
    EXPECT_EQ(testUtf8(getProgramFolder()), program.parent_path().string() + "/");

    TempFolder temp;
    ScopedWorkingDirectory cwd(temp.path());
    EXPECT_EQ(testUtf8(getCurrentDirectory()), std::filesystem::current_path().string());
}
