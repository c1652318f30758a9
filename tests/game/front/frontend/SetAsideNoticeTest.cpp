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
#include "camera/Camera.h"
#include "frontend/ContextEnterName.h"
#include "gui/MenuItem.h"
#include "input/InputPointer.h"
#include "io/SetAsideFiles.h"
#include "plat/KeyCodes.h"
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

    // A press of the pointer on the box's button that goes down in this frame and up in the
    // next, each frame ticked.
    void clickOnButtonOf(ContextMessageBox* box) {
        auto* ok = dynamic_cast<MenuItem*>(box->firstButton);
        ASSERT_TRUE(ok);
        qov->pQovInput->mousePos = box->camera->worldToScreen(ok->position.x, ok->position.y, 0.0f);
        auto* pointer = new InputPointer();
        pointer->pressed = true;
        qov->pQovInput->pointerList.addChild(pointer);
        tick();
        pointer->pressed = false;
        pointer->released = true;
        tick();
        pointer->destroy();
    }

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

// A player who skips the splash and the title with the fire keys, as the README tells him, is
// still at them when the boxes come up: a box ignores the keys and clicks that began before it
// was shown and those of its first moment; the fire keys never close it, its OK, Return and
// Escape do once that moment is over. Each of the three boxes comes up the same way.
TEST_F(SetAsideNoticeTest, ANoticeIsNotClosedByTheKeysThatSkipTheStartNorInItsFirstMoment) {
    for (const char* file : {"RaxVesperil.pro", "RaxVesperil.hst", "RaxVesperil.cfg"})
        EngineTestEnvironment::writeFile(folder() + file, std::string("\0damaged", 8));
    startOnTheFiles();
    setFrameTime(0.02); // each tick 0.02 s of the screens' clocks
    // Left Shift pressed, held a frame, pressed again... until a box is on top.
    ContextMessageBox* box = nullptr;
    for (int frame = 0; frame < 300 && !box; ++frame) {
        if (frame % 2 == 0)
            setKeys({plat::DIK_LSHIFT});
        else
            setKeys({plat::DIK_LSHIFT}, {plat::DIK_LSHIFT});
        tick();
        box = dynamic_cast<ContextMessageBox*>(top());
    }
    ASSERT_TRUE(box) << "no box came up";
    enum Closer { OK, RETURN, ESCAPE };
    for (const Closer closer : {OK, RETURN, ESCAPE}) {
        SCOPED_TRACE(closer == OK ? "OK" : closer == RETURN ? "Return" : "Escape");
        ASSERT_EQ(box, top());
        const std::string message = wstringToUtf8(box->message);
        // Its first moment: the fire key held from before, then every key and a click on OK in
        // turn, each pressed and held a frame (0.04 s each of the 0.9 s).
        const int keys[] = {plat::DIK_LSHIFT, plat::DIK_SPACE, plat::DIK_RETURN, plat::DIK_ESCAPE, 0}; // 0: a click
        setKeys({plat::DIK_LSHIFT}, {plat::DIK_LSHIFT});
        tick();
        for (int i = 0; i < 22; ++i) {
            const int key = keys[i % 5];
            if (key == 0) {
                setKeys({});
                clickOnButtonOf(box);
            } else {
                setKeys({key});
                tick();
                setKeys({key}, {key});
                tick();
            }
            ASSERT_EQ(top(), box) << "closed " << 0.02 * (i + 1) * 2 << " s after it showed";
        }
        // Past its moment, the fire keys and a click beside it still leave it.
        setKeys({});
        tick(10);
        for (int key : {plat::DIK_LSHIFT, plat::DIK_SPACE}) {
            setKeys({key});
            tick();
            setKeys({});
            tick();
        }
        ASSERT_EQ(top(), box);
        // Then it closes on its OK, Return or Escape, and the next comes up.
        if (closer == OK) {
            clickOnButtonOf(box);
        } else {
            setKeys({closer == RETURN ? plat::DIK_RETURN : plat::DIK_ESCAPE});
            tick();
            setKeys({});
        }
        tick();
        EXPECT_NE(top(), box) << message;
        box = dynamic_cast<ContextMessageBox*>(top());
        if (closer != ESCAPE) {
            ASSERT_TRUE(box);
        }
    }
    EXPECT_TRUE(dynamic_cast<ContextEnterName*>(top())) << "the start goes on after the last box";
    EXPECT_FALSE(SetAsideFiles::anyUntold());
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
