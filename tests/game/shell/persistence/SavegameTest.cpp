// Saved games: file names, the digest, the checks made on loading, which save a new solo
// game continues, what a failed write leaves, and snapshots that hold what a saved game may
// not.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <memory>

#include "FatalTrap.h"
#include "PersistenceFixture.h"
#include "TakenKeptNames.h"
#include "io/MD5.h"
#include "object/RuntimeClass.h"
#include "persistence/ProfileData.h"
#include "persistence/SavegameResume.h"
#include "persistence/SavegameSnapshot.h"
#include "wire/Packet.h"

namespace {

// A class table of its own: one class that saved games may hold and one they may not.
// One table for the whole program run: the allowed list keeps the record's address.
struct SavegameClasses {
    RuntimeClassManager manager;
    RuntimeClass savedPart{0x5A7E0001, u"SavedPart", nullptr, nullptr, manager};
    RuntimeClass intruder{0x5A7E0002, u"Intruder", nullptr, nullptr, manager};
    SavegameClasses() {
        manager.buildClassArray();
        setSavegameClasses({&savedPart});
    }
    static SavegameClasses& get() {
        static SavegameClasses classes;
        return classes;
    }
};

// Stands in for the game's parts of a saved game: the same code writes and reads, with the
// save type as mode, in the order and encodings the controller uses.
struct SavedPart {
    const RuntimeClass* cls = nullptr;
    int32_t wave = 0;
    int32_t planet = 0;
    float progress = 0.0f;
    uint8_t unlockables[4] = {};
    uint8_t medals[176] = {};
    Stats stats{};

    void serializeSavegame(int32_t mode, Packet& snapshot) {
        snapshot.doClassID(cls);
        snapshot.doInt(wave);
        snapshot.doInt(planet);
        snapshot.doFloat(progress);
        for (int i = 0; i < 31; ++i) snapshot.doBit(unlockables[i / 8], i % 8);
        snapshot.doBytes(medals, sizeof medals);
        if (mode == 0) snapshot.doBytes(&stats, sizeof stats);
    }
};

class SavegameTest : public PersistenceFixture {
protected:
    SavegameTest() {
        profile.setDefaults();
        profile.profileId = 0x0000ABCD;
        written.cls = &classes.savedPart;
        written.wave = 57;
        written.planet = 5;
        written.progress = 0.75f;
        written.unlockables[3] = 0x41;
        written.medals[175] = 9;
        written.stats.reset();
        written.stats.score = 123456;
    }

    bool save(int32_t type, SavedPart& part) {
        std::unique_ptr<Packet> snapshot = newSavegameSnapshot();
        snapshot->classManager = &classes.manager;
        part.serializeSavegame(type, *snapshot);
        return profile.saveSavegamePacket(type, *snapshot);
    }
    // Continues a solo game into `read` and returns the type continued.
    int32_t resume(SavedPart& read, int32_t gameType = 0) {
        return resumeSavedGame(profile, gameType, [&read, this](int32_t type, Packet& snapshot) {
            snapshot.classManager = &classes.manager;
            read.serializeSavegame(type, snapshot);
        });
    }
    std::string file(int32_t type) { return testUtf8(profile.getSavegameFile(type)); }

    SavegameClasses& classes = SavegameClasses::get();
    ProfileData profile;
    SavedPart written;
};

TEST_F(SavegameTest, FileNamesFollowTheProfileId) {
    EXPECT_EQ(file(0), dataFolder() + "RaxVesperil.pro.W0000abcd");
    EXPECT_EQ(file(1), dataFolder() + "RaxVesperil.pro.P0000abcd");
    EXPECT_FATAL(profile.getSavegameFile(2), u"Should not be here.");
}

TEST_F(SavegameTest, ASavedGameReadsBackWhereItWasWritten) {
    ASSERT_TRUE(save(0, written));
    EXPECT_TRUE(profile.bWaveSaveExists);
    EXPECT_FALSE(profile.bPlanetSaveExists);
    const std::vector<uint8_t> bytes = readBytes(file(0));
    ASSERT_GE(bytes.size(), 16u);

    SavedPart read;
    EXPECT_EQ(resume(read), 0);
    EXPECT_EQ(read.cls, &classes.savedPart);
    EXPECT_EQ(read.wave, 57);
    EXPECT_EQ(read.planet, 5);
    EXPECT_EQ(read.progress, 0.75f);
    EXPECT_EQ(read.unlockables[3], 0x41);
    EXPECT_EQ(read.medals[175], 9);
    EXPECT_EQ(read.stats.score, 123456);
    for (const char* line : {"ProfileData::loadSavegamePacket(): Found saved game. Loading...",
                             "ProfileData::loadSavegamePacket(): Done.", "resumeSavedGame(): Found savegame type 0."})
        EXPECT_TRUE(logged(line)) << line;
}

TEST_F(SavegameTest, TheWaveSaveGoesFirstAndOnlyLocalGamesResume) {
    SavedPart planetSave = written;
    planetSave.wave = 60;
    ASSERT_TRUE(save(1, planetSave));
    ASSERT_TRUE(save(0, written));
    SavedPart read;
    EXPECT_EQ(resume(read, 1), -1) << "two players on one computer start afresh";
    EXPECT_EQ(resume(read), 0);
    EXPECT_EQ(read.wave, 57);
    profile.bWaveSaveExists = false;
    EXPECT_EQ(resume(read), 1);
    EXPECT_EQ(read.wave, 60);
    profile.bPlanetSaveExists = false;
    EXPECT_EQ(resume(read), -1);
}

TEST_F(SavegameTest, DamagedFilesAreDiscardedButNeitherDeletedNorUnflagged) {
    using Bytes = std::vector<uint8_t>;
    ASSERT_TRUE(save(0, written));
    const Bytes good = readBytes(file(0));
    const Md5Digest emptyDigest = md5Digest(0, nullptr, 0);
    struct Case {
        const char* what;
        Bytes bytes;
        const char* line; // null: loads
    };
    Bytes dataFlipped = good;
    dataFlipped[20] ^= 1;
    Bytes digestFlipped = good;
    digestFlipped[3] ^= 0x80;
    // A 16-byte file is the digest of empty data; the right one loads as an empty snapshot.
    Bytes emptyGood = readBytes(file(0));
    {
        ProfileData other = profile;
        std::unique_ptr<Packet> empty = newSavegameSnapshot();
        ASSERT_TRUE(other.saveSavegamePacket(1, *empty));
        emptyGood = readBytes(testUtf8(other.getSavegameFile(1)));
    }
    const Case cases[] = {
        {"one data byte changed", dataFlipped, "Corrupted saved game: not continued."},
        {"one digest byte changed", digestFlipped, "Corrupted saved game: not continued."},
        {"15 bytes", Bytes(good.begin(), good.begin() + 15), "Invalid saved game: not continued."},
        {"empty", Bytes(), "Invalid saved game: not continued."},
        {"16 bytes: a digest of no data made without the program's value",
         Bytes(emptyDigest.begin(), emptyDigest.end()), "Corrupted saved game: not continued."},
        {"16 bytes: the program's digest of no data", emptyGood, nullptr},
        {"one byte over the bound: damaged, not read",
         [&] {
             Bytes big = good;
             big.resize(ProfileData::SAVEGAME_MAX_BYTESIZE + 1);
             return big;
         }(),
         "Invalid saved game: not continued."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(file(0), c.bytes);
        profile.bWaveSaveExists = true;
        logLines.clear();
        bool damaged = false;
        std::unique_ptr<Packet> snapshot = profile.loadSavegamePacket(0, &damaged);
        EXPECT_EQ(damaged, c.line != nullptr);
        if (!c.line) {
            ASSERT_NE(snapshot, nullptr);
            EXPECT_EQ(snapshot->size(), 0);
            EXPECT_FALSE(snapshot->isWriting());
            continue;
        }
        EXPECT_EQ(snapshot, nullptr);
        EXPECT_TRUE(logged(std::string("ProfileData::loadSavegamePacket(): ") + c.line));
        // Moved aside like every damaged file of the player's, and no longer offered.
        EXPECT_FALSE(profile.bWaveSaveExists);
        EXPECT_EQ(access(file(0).c_str(), F_OK), -1);
        EXPECT_EQ(readBytes(file(0) + ".corrupt"), c.bytes);
        std::remove((file(0) + ".corrupt").c_str()); // the next case's is kept under the same name
    }
}

TEST_F(SavegameTest, ADamagedSavedGameThatCannotBeMovedIsKeptAndNeverSavedOver) {
    const std::vector<uint8_t> damaged = {1, 2, 3};
    writeBytes(file(0), damaged);
    TakenKeptNames taken(file(0)); // no name left to move it to
    profile.bWaveSaveExists = true;
    EXPECT_EQ(profile.loadSavegamePacket(0), nullptr);
    EXPECT_TRUE(profile.bWaveSaveExists) << "the file is still there";
    EXPECT_FALSE(save(0, written));
    EXPECT_EQ(readBytes(file(0)), damaged);
    // Once the way is clear the next load moves it, and saving works again.
    taken.release();
    EXPECT_EQ(profile.loadSavegamePacket(0), nullptr);
    EXPECT_EQ(readBytes(file(0) + ".corrupt"), damaged);
    EXPECT_TRUE(save(0, written));
}

TEST_F(SavegameTest, NoFlagOrNoFileMeansNoSavedGameSilently) {
    logLines.clear();
    EXPECT_EQ(profile.loadSavegamePacket(0), nullptr); // flag clear
    profile.bPlanetSaveExists = true;                  // flag set, no file
    EXPECT_EQ(profile.loadSavegamePacket(1), nullptr);
    for (const std::string& line : logLines) ADD_FAILURE() << line;
    // A pipe or a folder in its place is never opened: it is a damaged saved game.
    for (bool pipe : {true, false}) {
        ASSERT_EQ(pipe ? mkfifo(file(1).c_str(), 0600) : mkdir(file(1).c_str(), 0700), 0);
        profile.bPlanetSaveExists = true;
        bool damaged = false;
        EXPECT_EQ(profile.loadSavegamePacket(1, &damaged), nullptr);
        EXPECT_TRUE(damaged);
        EXPECT_FALSE(profile.bPlanetSaveExists);
        EXPECT_EQ(access(file(1).c_str(), F_OK), -1);
        std::remove((file(1) + ".corrupt").c_str());
    }
}

TEST_F(SavegameTest, AFailedWriteKeepsThePreviousSaveAndTheFlag) {
    ASSERT_TRUE(save(0, written));
    const std::vector<uint8_t> before = readBytes(file(0));
    profile.bWaveSaveExists = false;

    // A disk that fills up: the file-size limit makes every longer write fail.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit tiny = saved;
    tiny.rlim_cur = 8;
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    SavedPart other = written;
    other.wave = 99;
    const bool written2 = save(0, other);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written2);
    EXPECT_FALSE(profile.bWaveSaveExists) << "a failed write must not claim a saved game";
    EXPECT_EQ(readBytes(file(0)), before);

    // A folder in the file's place cannot be replaced either.
    ASSERT_EQ(mkdir(file(1).c_str(), 0700), 0);
    EXPECT_FALSE(save(1, written));
    EXPECT_FALSE(profile.bPlanetSaveExists);
}

TEST_F(SavegameTest, ASnapshotThatHoldsWhatASavedGameMayNotIsDiscarded) {
    struct Case {
        const char* what;
        const RuntimeClass* cls;
        int32_t writtenMode; // the wave save is read in mode 0, which wants the statistics too
    };
    const Case cases[] = {
        {"a class saved games may not hold", &classes.intruder, 0},
        {"data that ends too early", &classes.savedPart, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavedPart bad = written;
        bad.cls = c.cls;
        // The planet save is good; the wave save has a valid digest over bad data.
        ASSERT_TRUE(save(1, written));
        std::unique_ptr<Packet> snapshot = newSavegameSnapshot();
        snapshot->classManager = &classes.manager;
        bad.serializeSavegame(c.writtenMode, *snapshot);
        ASSERT_TRUE(profile.saveSavegamePacket(0, *snapshot));

        logLines.clear();
        SavedPart read;
        EXPECT_EQ(resume(read), 1) << "the next saved game is tried";
        EXPECT_TRUE(logged("resumeSavedGame(): Corrupted saved game: not continued."));
        // The move aside is told under the name of the function that found the damage.
        EXPECT_TRUE(logged("resumeSavedGame(): '" + file(0) + "' could not be read; kept as '" + file(0) +
                           ".corrupt'."));
        EXPECT_FALSE(profile.bWaveSaveExists) << "moved aside";
        EXPECT_EQ(access(file(0).c_str(), F_OK), -1);
        std::remove((file(0) + ".corrupt").c_str());
    }
}

} // namespace
