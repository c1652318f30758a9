// The surroundings an engine needs in a test: a private folder that serves as the user-data
// home ($XDG_DATA_HOME), holds the static configuration and receives the headless message
// box's capture file, and a fake clock. A death test's child runs the test body again from
// the start; it finds the parent's folder in the environment, so both look at the same files.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ScopedFakeClock.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "base/Text.h"
#include "core/Qov.h"
#include "util/CommandLine.h"

inline constexpr const char* kDefaultStaticConfig =
    "[Language]\r\nsingleLanguage=0\r\nlanguageMask=\r\n[Edition]\r\nbHoliday=No\r\n"
    "[Graphics]\r\nditherDepth=0\r\nhq2x=1\r\n";

class EngineTestEnvironment {
public:
    EngineTestEnvironment() {
        if (const char* inherited = std::getenv(kFolderVariable)) {
            folder_ = inherited;
        } else {
            owned_ = std::make_unique<TempFolder>();
            folder_ = owned_->path();
            setenv(kFolderVariable, folder_.c_str(), 1);
        }
        saveVariable("XDG_DATA_HOME", folder_);
        saveVariable("QOV_MESSAGEBOX_CAPTURE", folder_ + "/messagebox.txt");
        setStaticConfigFolderForTesting(utf8ToWString(folder_ + "/"));
        savedArguments_ = commandLineArguments;
        commandLineArguments.clear();
    }

    ~EngineTestEnvironment() {
        commandLineArguments = savedArguments_;
        setStaticConfigFolderForTesting(WString());
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->hadValue)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
        if (owned_) unsetenv(kFolderVariable);
    }

    EngineTestEnvironment(const EngineTestEnvironment&) = delete;
    EngineTestEnvironment& operator=(const EngineTestEnvironment&) = delete;

    void writeStaticConfig(const std::string& text = kDefaultStaticConfig) {
        writeFile(folder_ + "/RaxVesperil.cfg.static", text);
    }
    void writeUserConfig(const std::string& text) { writeFile(dataFolder() + "RaxVesperil.cfg", text); }

    // The user-data folder as the engine names it, ending with "/".
    std::string dataFolder() const {
        std::string path = folder_;
        for (const char* level : {"/Fenwright studios", "/RaxVesperil", "/5.05zvd"}) {
            path += level;
            mkdir(path.c_str(), 0700);
        }
        return path + "/";
    }
    std::string dataFile(const std::string& name) const { return readFile(dataFolder() + name); }
    std::string messageBoxCapture() const { return readFile(folder_ + "/messagebox.txt"); }
    const std::string& folder() const { return folder_; }

    // The log's lines without their CR LF (the byte-order mark dropped).
    std::vector<std::string> logLines() const { return splitCrLf(dataFile("RaxVesperil.log")); }

    static std::string readFile(const std::string& path) { return readFileBytes(path); }
    static void writeFile(const std::string& path, const std::string& text) { writeFileBytes(path, text); }
    static std::vector<std::string> splitCrLf(std::string text) {
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        if (start < text.size()) lines.push_back(text.substr(start));
        return lines;
    }
    // A log line without its stamp ("\t" or "+N\t").
    static std::string unstamped(const std::string& line) {
        size_t tab = line.find('\t');
        return tab == std::string::npos ? line : line.substr(tab + 1);
    }

    ScopedFakeClock clock;

private:
    static constexpr const char* kFolderVariable = "QOV_TEST_ENGINE_FOLDER";

    struct SavedVariable {
        std::string name;
        bool hadValue;
        std::string value;
    };

    void saveVariable(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old != nullptr, old ? old : ""});
        setenv(name, value.c_str(), 1);
    }

    std::unique_ptr<TempFolder> owned_;
    std::string folder_;
    std::vector<SavedVariable> saved_;
    std::vector<WString> savedArguments_;
};
