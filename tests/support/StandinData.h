// The generated stand-in data set, made once per test program into a private folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TempFolder.h"

inline const std::string& standinDataFolder() {
    static TempFolder folder;
    static bool made = false;
    if (!made) {
        const std::string command =
            std::string(QOV_STANDIN_GENERATOR) + " --out " + folder.path() + " > " + folder.path() + "/gen.log 2>&1";
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << "the data generator failed";
        made = true;
    }
    return folder.path();
}
