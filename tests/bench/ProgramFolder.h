// A private folder for benchmarks that start the engine itself: its static configuration and
// a user data folder with the user's configuration (a window, not full screen), removed again
// at the end. The engine reads both from there while the folder lives.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/Text.h"
#include "core/Qov.h"

class ProgramFolder {
public:
    // name: a word for the folder's name, unique per benchmark.
    explicit ProgramFolder(const std::string& name) {
        folder_ = std::filesystem::temp_directory_path() / ("qov-" + name + "-" + std::to_string(getpid()));
        const std::filesystem::path data = folder_ / "Fenwright studios" / "RaxVesperil" / "5.05zvd";
        std::filesystem::create_directories(data);
        std::ofstream(folder_ / "RaxVesperil.cfg.static")
            << "[Language]\r\nsingleLanguage=0\r\nlanguageMask=\r\n[Edition]\r\nbHoliday=No\r\n"
               "[Graphics]\r\nditherDepth=0\r\nhq2x=1\r\n";
        // A window of the default video mode: presentation waits for the retrace as the player's does.
        std::ofstream(data / "RaxVesperil.cfg") << "[QovGraphics]\r\nbFullScreen=No\r\n";
        setenv("XDG_DATA_HOME", folder_.c_str(), 1);
        setStaticConfigFolderForTesting(utf8ToWString(folder_.string() + "/"));
    }
    ~ProgramFolder() {
        setStaticConfigFolderForTesting(WString());
        std::filesystem::remove_all(folder_);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

private:
    std::filesystem::path folder_;
};
