// Every name under which a damaged file could be kept aside, taken by empty folders (nothing is
// ever moved over one), so that moving the file aside fails as it does in a read-only folder:
// the tests also run as the superuser, whom no permission stops.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/Text.h"
#include "io/UserFile.h"

class TakenKeptNames {
public:
    explicit TakenKeptNames(const std::string& path) {
        for (int32_t n = 1; n <= kMaxKeptNames; ++n) {
            names_.push_back(wstringToUtf8(corruptFileName(utf8ToWString(path), n)));
            std::filesystem::create_directory(names_.back());
        }
    }
    ~TakenKeptNames() { release(); }
    TakenKeptNames(const TakenKeptNames&) = delete;
    TakenKeptNames& operator=(const TakenKeptNames&) = delete;

    // Frees the names again.
    void release() {
        std::error_code error;
        for (const std::string& name : names_) std::filesystem::remove(name, error);
        names_.clear();
    }

private:
    std::vector<std::string> names_;
};
