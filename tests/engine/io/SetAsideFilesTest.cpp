// Every damaged file of the user's moved aside, or left in place because it cannot be, is
// recorded by the one function that moves it, until whoever tells the user takes it; nothing
// else in the program moves a file aside, so no kind of file escapes the record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "TakenKeptNames.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "base/Text.h"
#include "io/SetAsideFiles.h"
#include "io/UserFile.h"

namespace {

TEST(SetAsideFiles, EveryFileMovedOrLeftIsRecordedUntilTaken) {
    SetAsideFiles::forgetAll();
    TempFolder temp;
    const WString moved = utf8ToWString(temp.file("moved"));
    const WString left = utf8ToWString(temp.file("left"));
    writeFileBytes(temp.file("moved"), "x");
    writeFileBytes(temp.file("left"), "y");
    ASSERT_EQ(moveAsideAsCorrupt(moved, 7), moved + u".corrupt");
    {
        TakenKeptNames taken(temp.file("left"));
        EXPECT_EQ(moveAsideAsCorrupt(left), WString());
    }
    EXPECT_TRUE(SetAsideFiles::anyUntold());

    const std::vector<SetAsideFile> leftOnly =
        SetAsideFiles::take([&](const SetAsideFile& f) { return f.path == left; });
    ASSERT_EQ(leftOnly.size(), 1u);
    EXPECT_EQ(leftOnly[0].keptAs, WString()) << "not moved: it stays where it was";
    EXPECT_EQ(leftOnly[0].toldAs, 0);
    const std::vector<SetAsideFile> rest = SetAsideFiles::take();
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].path, moved);
    EXPECT_EQ(rest[0].keptAs, moved + u".corrupt");
    EXPECT_EQ(rest[0].toldAs, 7);
    EXPECT_FALSE(SetAsideFiles::anyUntold()) << "taken once, told once";
}

// A kind of file moved aside by a rename of its own would never reach the record: the engine and
// the game rename files only in moveAsideAsCorrupt (the platform's atomic writes rename their
// temporary files below it).
TEST(SetAsideFiles, NothingElseInTheProgramMovesAFileAside) {
    // The platform's renames, the C library's and the standard library's.
    static const std::regex rename(R"((\brenamePath\w*|\brenameat2?|::rename)\s*\()");
    std::vector<std::string> found;
    size_t sources = 0;
    for (const char* top : {"engine", "game"}) {
        const std::filesystem::path root = std::filesystem::path(QOV_SOURCE_DIR) / top;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            ++sources;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number)
                if (line.find("rename") != std::string::npos && std::regex_search(line, rename))
                    found.push_back(std::filesystem::relative(entry.path(), QOV_SOURCE_DIR).string() + ":" +
                                    std::to_string(number));
        }
    }
    EXPECT_GT(sources, 1000u) << "the source tree was not found at " << QOV_SOURCE_DIR;
    ASSERT_EQ(found.size(), 1u) << "files renamed outside moveAsideAsCorrupt: " << ::testing::PrintToString(found)
                                << " (move a damaged file aside through moveAsideAsCorrupt, which records it for "
                                   "the player to be told)";
    EXPECT_EQ(found[0].rfind("engine/io/UserFile.cpp:", 0), 0u) << found[0];
}

} // namespace
