// The build's stand-in data folder as the working folder while it lives, so that the level
// files are found where the program finds them: beside it, in "./levels/".
#pragma once

#include <filesystem>

class StandinDataFolder {
public:
    StandinDataFolder() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(QOV_STANDIN_DATA);
    }
    ~StandinDataFolder() { std::filesystem::current_path(previous_); }
    StandinDataFolder(const StandinDataFolder&) = delete;
    StandinDataFolder& operator=(const StandinDataFolder&) = delete;

private:
    std::filesystem::path previous_;
};
