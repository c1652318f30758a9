// A test's own user-data home: the file world of the file tests (temporary folder, installed
// file manager, captured log lines) with $XDG_DATA_HOME pointing into it, a fake clock and
// a fixed seed of the shared generator.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FilesFixture.h"
#include "ScopedFakeClock.h"
#include "base/SharedRandom.h"
#include "base/Text.h"
#include "persistence/UserDataPaths.h"

class PersistenceFixture : public FilesFixture {
protected:
    PersistenceFixture() {
        if (const char* previous = std::getenv("XDG_DATA_HOME")) previousHome_ = previous, hadHome_ = true;
        home_ = temp.file("home");
        setenv("XDG_DATA_HOME", home_.c_str(), 1);
        seedSharedRandom(12345);
        files();
        getUserDataFolder(); // creates the current version's folder
    }
    ~PersistenceFixture() override {
        if (hadHome_)
            setenv("XDG_DATA_HOME", previousHome_.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

    // The current version's folder and an older version's sibling, with a trailing "/".
    std::string dataFolder() const { return home_ + "/Fenwright studios/RaxVesperil/5.05zvd/"; }
    std::string olderFolder(const std::string& tag) const {
        std::string folder = home_ + "/Fenwright studios/RaxVesperil/" + tag + "/";
        mkdir((home_ + "/Fenwright studios").c_str(), 0700);
        mkdir((home_ + "/Fenwright studios/RaxVesperil").c_str(), 0700);
        mkdir(folder.c_str(), 0700);
        return folder;
    }

    // Writes a record as a compressed data file the way any version saves it.
    void writeRecord(const std::string& folder, const std::u16string& name, const std::u16string& tag,
                     const void* record, uint32_t size) {
        std::string plain = folder.substr(0, folder.size() - 1);
        ASSERT_TRUE(files().saveCompressedFile(record, size, utf8ToWString(plain), name, tag));
    }

    static bool fileExists(const std::string& path) {
        struct stat st {};
        return stat(path.c_str(), &st) == 0;
    }
    static int32_t le32(const uint8_t* bytes, size_t offset) {
        int32_t v;
        std::memcpy(&v, bytes + offset, 4);
        return v;
    }

    ScopedFakeClock clock;

private:
    std::string home_;
    std::string previousHome_;
    bool hadHome_ = false;
};
