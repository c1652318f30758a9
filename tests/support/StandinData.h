// The stand-in data set in a private folder, made once per test program: a copy of the set the
// build made beside the program (a test may change its copy), or, without one, generated anew.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempFolder.h"

// Copies the data set's files (the archives and the static configuration) from `from`; false
// when the folder holds no complete set.
inline bool copyStandinDataSet(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::exists(fs::path(from) / "RaxVesperil.dat", error) ||
        !fs::exists(fs::path(from) / "RaxVesperil.cfg.static", error)) {
        return false;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("RaxVesperil.dat", 0) != 0 && name != "RaxVesperil.cfg.static") continue;
        if (!fs::copy_file(entry.path(), fs::path(to) / name, fs::copy_options::overwrite_existing, error)) {
            return false;
        }
    }
    return !error;
}

inline const std::string& standinDataFolder() {
    static TempFolder folder;
    static bool made = false;
    if (!made) {
        made = true;
#ifdef QOV_STANDIN_DATA
        if (copyStandinDataSet(QOV_STANDIN_DATA, folder.path())) return folder.path();
#endif
        const std::string command =
            std::string(QOV_STANDIN_GENERATOR) + " --out " + folder.path() + " > " + folder.path() + "/gen.log 2>&1";
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << "the data generator failed";
    }
    return folder.path();
}
