// The game's start over the stand-in data set with damaged files of the player's: once the
// start-up screens are gone, the first menu says in a box for each file that it could not be
// read and the full path it is kept under; nothing set aside stays untold.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LoadedGameFixture.h"
#include "TakenKeptNames.h"
#include "frontend/ContextEnterName.h"
#include "io/SetAsideFiles.h"
#include "screens/ContextMessageBox.h"

namespace {

class SetAsideNoticeTest : public LoadedGameFixture {
protected:
    void SetUp() override {
        recorder().workArea = plat::GfxRect{0, 0, 1920, 1040};
        // Each test starts the engine itself, after it has laid out the user's files.
        env.writeUserConfig(kGoodConfiguration);
    }
    void TearDown() override {
        LoadedGameFixture::TearDown();
        stop();
    }

    // The engine and the game started on the files as they are, up to the end of loading.
    void startOnTheFiles() {
        engine = std::make_unique<Qov>(nullptr, nullptr);
        qov->singleLanguage = -1;
        loadGame();
    }
    // The game ended as the program ends it: the records save themselves, then the engine's
    // configuration.
    void endTheGame() {
        global.reset();
        stop();
    }
    // Skips the splash and the title until a menu takes the top: the messages in the boxes
    // over it, each answered in turn, the first on top first.
    std::vector<std::string> messagesAtTheFirstMenu() {
        for (int frame = 0; frame < 10 && !dynamic_cast<ContextMenu*>(top()); ++frame) {
            top()->closing = true;
            tick();
        }
        std::vector<std::string> messages;
        for (int frame = 0; frame < 10; ++frame) {
            tick();
            auto* box = dynamic_cast<ContextMessageBox*>(top());
            if (!box) continue;
            messages.push_back(wstringToUtf8(box->message));
            box->choose(0);
        }
        return messages;
    }
    std::string folder() const { return env.dataFolder(); }

    static constexpr const char* kGoodConfiguration = "[QovGraphics]\r\nvideoModeWidth=800\r\nbFullScreen=No\r\n";
};

TEST_F(SetAsideNoticeTest, TheFirstMenuSaysWhatCouldNotBeReadAndWhereItIsKept) {
    struct Row {
        const char* file;
        std::string bytes;
        const char* said;        // the kind in the player's words, before the path it is kept under
        bool namesTaken = false; // every name it could be kept under is taken: it stays in place
    };
    const Row rows[] = {
        {"RaxVesperil.pro", "not a profiles file", "The players' profiles could not be read.|They are kept as|"},
        {"RaxVesperil.hst", std::string("\0\1\2", 3),
         "The high scores and game settings could not be read.|They are kept as|"},
        {"RaxVesperil.cfg", std::string("[Qov]\r\n\0\0", 9), "The configuration could not be read.|It is kept as|"},
        {"RaxVesperil.pro", "not a profiles file", "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + (row.namesTaken ? ", kept names taken" : ""));
        std::filesystem::remove_all(folder());
        env.writeUserConfig(kGoodConfiguration);
        const std::string path = folder() + row.file;
        EngineTestEnvironment::writeFile(path, row.bytes);
        std::unique_ptr<TakenKeptNames> taken(row.namesTaken ? new TakenKeptNames(path) : nullptr);
        startOnTheFiles();
        const std::vector<std::string> messages = messagesAtTheFirstMenu();
        const std::string kept = row.namesTaken ? path : path + ".corrupt";
        const std::string expected =
            row.namesTaken ? "The file " + path +
                                 " could not be read nor moved aside.|It stays as it is and nothing is saved over it."
                           : row.said + kept;
        EXPECT_EQ(messages, std::vector<std::string>{expected});
        EXPECT_EQ(EngineTestEnvironment::readFile(kept), row.bytes) << "kept byte for byte";
        EXPECT_TRUE(logged("ContextManager::tellSetAsideFiles(): Told on screen: " + expected));
        // Then the start goes on as it would have: the first start asks for a name.
        EXPECT_TRUE(dynamic_cast<ContextEnterName*>(top()));
        EXPECT_FALSE(SetAsideFiles::anyUntold());
        endTheGame();
    }
}

// Whatever the program keeps in the user-data folder, damaged, is told at the next start: a kind
// of file that a later change adds and sets aside without a box fails here.
TEST_F(SetAsideNoticeTest, EveryFileTheGameKeepsIsToldWhenItIsDamaged) {
    startOnTheFiles();
    messagesAtTheFirstMenu();
    endTheGame();
    std::set<std::string> damaged;
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || entry.path().extension() == ".log") continue;
        EngineTestEnvironment::writeFile(entry.path().string(), std::string("\0damaged", 8));
        damaged.insert(name);
    }
    for (const char* kind : {"RaxVesperil.cfg", "RaxVesperil.hst", "RaxVesperil.pro"})
        EXPECT_EQ(damaged.count(kind), 1u) << kind << " was not written by the first start";

    startOnTheFiles();
    const std::vector<std::string> messages = messagesAtTheFirstMenu();
    std::set<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        if (entry.path().extension() == ".corrupt") kept.insert(entry.path().string());
    EXPECT_EQ(kept.size(), damaged.size()) << "every damaged file is set aside";
    for (const std::string& path : kept) {
        bool told = false;
        for (const std::string& message : messages) told = told || message.find("|" + path) != std::string::npos;
        EXPECT_TRUE(told) << path << " was set aside and not told";
    }
    EXPECT_EQ(messages.size(), kept.size()) << "one box a file";
    EXPECT_FALSE(SetAsideFiles::anyUntold());
}

} // namespace
