// A level written for a test as the water planet's level: "./levels/water.lev", written from
// the generator's text into a folder of its own that is the working folder while it lives.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LevelGen.h"

class LevelFolder {
public:
    explicit LevelFolder(const std::string& text)
        : previous_(std::filesystem::current_path()),
          folder_(std::filesystem::temp_directory_path() /
                  ("qov-level-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(folder_ / "levels");
        std::string error;
        const std::vector<uint8_t> bytes = levelFileFromText(text, error);
        EXPECT_TRUE(error.empty()) << error;
        std::ofstream(folder_ / "levels" / "water.lev", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        std::filesystem::current_path(folder_);
    }
    ~LevelFolder() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    LevelFolder(const LevelFolder&) = delete;
    LevelFolder& operator=(const LevelFolder&) = delete;

private:
    std::filesystem::path previous_, folder_;
};
