// A test's own file world: a temporary folder as the current directory, a published object
// list, the engine state the file layer reads, an installed file manager and the log lines
// it wrote.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FatalTrap.h"
#include "TempFolder.h"
#include "files/FileEngineState.h"
#include "files/FileManager.h"
#include "object/ObjectList.h"

class FilesFixture : public ::testing::Test {
protected:
    FilesFixture() {
        previousList_ = ObjectList::current();
        ObjectList::setCurrent(&objects);
        char buffer[4096];
        if (getcwd(buffer, sizeof buffer)) previousDirectory_ = buffer;
        EXPECT_EQ(chdir(temp.path().c_str()), 0);
        state.log = [this](const std::string& function, const std::u16string& text) {
            logLines.push_back(function + "(): " + testUtf8(text));
        };
    }
    ~FilesFixture() override {
        closeFileManager();
        if (!previousDirectory_.empty()) {
            EXPECT_EQ(chdir(previousDirectory_.c_str()), 0);
        }
        ObjectList::setCurrent(previousList_);
    }

    // The installed file manager, made on first use.
    FileManager& files(bool createWad = false) {
        if (!fileManager) {
            fileManager = std::make_unique<FileManager>(state, createWad);
            FileManager::install(fileManager.get());
        }
        return *fileManager;
    }
    void closeFileManager() {
        if (FileManager::installed() == fileManager.get()) FileManager::install(nullptr);
        fileManager.reset();
    }

    static void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static void writeText(const std::string& path, const std::string& text) {
        writeBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
    }
    static std::vector<uint8_t> readBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

    bool logged(const std::string& line) const {
        for (const std::string& l : logLines)
            if (l == line) return true;
        return false;
    }

    TempFolder temp;
    ObjectList objects;
    FileEngineState state;
    std::unique_ptr<FileManager> fileManager;
    std::vector<std::string> logLines;

private:
    ObjectList* previousList_ = nullptr;
    std::string previousDirectory_;
};
