// The player's files saved on the background writer: what the game thread sees of a failed
// write, reads that come after a queued save, the bytes written, and a clean exit with saves
// still queued; and the writer itself: the order of its writes, their outcomes, and the memory
// of bytes written used again for the next copies.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PersistenceFixture.h"
#include "io/BackgroundWriter.h"
#include "persistence/ProfileManager.h"
#include "persistence/SavegameSnapshot.h"
#include "plat/WayOut.h"
#include "util/Version.h"
#include "wire/Packet.h"

namespace {

class BackgroundSaveTest : public PersistenceFixture {
protected:
    ~BackgroundSaveTest() override { BackgroundWriter::shared().finish(); }

    static std::unique_ptr<Packet> snapshotOf(int32_t value) {
        std::unique_ptr<Packet> snapshot = newSavegameSnapshot();
        snapshot->doInt(value);
        return snapshot;
    }
    std::string profilesPath() const { return dataFolder() + testUtf8(ProfileManager::getFileName()); }
};

TEST_F(BackgroundSaveTest, AFailedSavedGameIsToldOnTheGameThreadAndClaimsNoFile) {
    // The flag as it was before the failed write: none, or an older saved game still there.
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier);
        auto profiles = std::make_unique<ProfileManager>();
        profiles->createProfile(earlier ? u"Earlier" : u"First");
        ProfileData& profile = profiles->getCurrentProfile();
        const std::string path = testUtf8(profile.getSavegameFile(ProfileData::SAVEGAME_WAVE));
        if (earlier) {
            ASSERT_TRUE(profile.saveSavegamePacket(ProfileData::SAVEGAME_WAVE, *snapshotOf(1)));
        }
        // A folder with content in the file's place: the rename over it fails.
        std::remove(path.c_str());
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        ASSERT_EQ(mkdir((path + "/inside").c_str(), 0700), 0);

        logLines.clear();
        ASSERT_TRUE(profile.queueSavegamePacket(ProfileData::SAVEGAME_WAVE, *snapshotOf(2)));
        EXPECT_TRUE(profile.bWaveSaveExists) << "set while the write is on its way";
        // The profiles record is copied while the flag claims the file.
        ASSERT_TRUE(profiles->saveInBackground());
        BackgroundWriter::shared().finish();

        EXPECT_EQ(profile.bWaveSaveExists, earlier);
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_EQ(logLines[0].rfind("ProfileData::queueSavegamePacket(): could not write '" + path + "' (errno ", 0),
                  0u)
            << logLines[0];
        // The profiles file written after it holds the flag as it was, not the claim.
        const auto onDisk = std::make_unique<ProfileManagerRecord>();
        ASSERT_EQ(UserDataFile(utf8ToWString(dataFolder()), ProfileManager::getFileName())
                      .load(onDisk.get(), ProfileManagerRecord::BYTESIZE, VERSION_TAG, false),
                  UserDataFile::LoadResult::Loaded);
        EXPECT_EQ(onDisk->profiles[onDisk->current].bWaveSaveExists, earlier);

        profiles.reset();
        std::filesystem::remove_all(path);
        std::remove(profilesPath().c_str());
    }
}

TEST_F(BackgroundSaveTest, AReadAfterAQueuedSaveSeesItsBytes) {
    ProfileManager profiles;
    profiles.createProfile(u"Reader");
    ProfileData& profile = profiles.getCurrentProfile();
    profile.keys = 8;
    ASSERT_TRUE(profile.queueSavegamePacket(ProfileData::SAVEGAME_PLANET, *snapshotOf(77)));
    ASSERT_TRUE(profiles.saveInBackground());
    // The same bytes as a save made at once.
    BackgroundWriter::shared().finish();
    const std::vector<uint8_t> queued = readBytes(profilesPath());
    const std::string planet = testUtf8(profile.getSavegameFile(ProfileData::SAVEGAME_PLANET));
    const std::vector<uint8_t> queuedGame = readBytes(planet);
    ASSERT_TRUE(profiles.save());
    EXPECT_EQ(readBytes(profilesPath()), queued);
    ASSERT_TRUE(profile.saveSavegamePacket(ProfileData::SAVEGAME_PLANET, *snapshotOf(77)));
    EXPECT_EQ(readBytes(planet), queuedGame);

    // Reads that follow queued saves at once see them.
    profile.keys = 10;
    ASSERT_TRUE(profile.queueSavegamePacket(ProfileData::SAVEGAME_PLANET, *snapshotOf(78)));
    ASSERT_TRUE(profiles.saveInBackground());
    // Changed after the copies were taken: the load must bring back what was queued.
    profile.keys = 11;
    profiles.load();
    EXPECT_EQ(profiles.getCurrentProfile().keys, 10);
    std::unique_ptr<Packet> read = profiles.getCurrentProfile().loadSavegamePacket(ProfileData::SAVEGAME_PLANET);
    ASSERT_TRUE(read);
    int32_t value = 0;
    read->doInt(value);
    EXPECT_EQ(value, 78);
}

TEST_F(BackgroundSaveTest, ACleanExitWritesWhatIsStillQueued) {
    const auto record = std::make_unique<ProfileManagerRecord>();
    const UserDataFile file(utf8ToWString(dataFolder()), u"exit.pro");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Several saves queued back to back, then the process ends without waiting for them:
        // the writer's end, as the exit runs it. Nothing else of the exit runs here (the
        // test program's own ends would remove files the parent still uses).
        for (int32_t generation = 1; generation <= 20; ++generation) {
            record->current = generation;
            if (!file.saveInBackground(record.get(), ProfileManagerRecord::BYTESIZE, VERSION_TAG)) _exit(2);
        }
        BackgroundWriter::shared().~BackgroundWriter();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const auto onDisk = std::make_unique<ProfileManagerRecord>();
    ASSERT_EQ(file.load(onDisk.get(), ProfileManagerRecord::BYTESIZE, VERSION_TAG, false),
              UserDataFile::LoadResult::Loaded);
    EXPECT_EQ(onDisk->current, 20);
}

TEST(BackgroundWriterTest, WritesInOrderAndTellsTheOutcomesOnFinish) {
    BackgroundWriter writer;
    std::vector<std::string> written; // on the writer thread, read after finish()
    std::vector<int> told;
    for (int i = 0; i < 5; ++i) {
        const std::string text = "write " + std::to_string(i);
        writer.queue(
            writer.copyOf(text.data(), text.size()),
            [&written, i](BackgroundWriter::Bytes& bytes) {
                written.emplace_back(bytes.begin(), bytes.end());
                return BackgroundWriter::Outcome{i != 3, i == 3 ? 28 : 0};
            },
            [&told, i](const BackgroundWriter::Outcome& outcome) { told.push_back(outcome.written ? i : -outcome.error); });
    }
    writer.finish();
    EXPECT_FALSE(writer.pending());
    EXPECT_EQ(written, (std::vector<std::string>{"write 0", "write 1", "write 2", "write 3", "write 4"}));
    EXPECT_EQ(told, (std::vector<int>{0, 1, 2, -28, 4}));
}

TEST(BackgroundWriterTest, CopiesGoIntoTheMemoryOfBytesAlreadyWritten) {
    BackgroundWriter writer;
    // A profiles record and a saved game, copied in the order a wave's end copies them.
    const std::vector<uint8_t> record(300000, 7), game(70000, 9);
    const auto written = [](BackgroundWriter::Bytes&) { return BackgroundWriter::Outcome{true, 0}; };
    writer.reserve(record.size());
    const uint8_t* recordMemory = nullptr;
    const uint8_t* gameMemory = nullptr;
    for (int save = 0; save < 3; ++save) {
        SCOPED_TRACE(save);
        BackgroundWriter::Bytes gameCopy = writer.copyOf(game.data(), game.size());
        BackgroundWriter::Bytes recordCopy = writer.copyOf(record.data(), record.size());
        EXPECT_EQ(gameCopy, game);
        EXPECT_EQ(recordCopy, record);
        // The saved game never takes the record's memory; from the second save on both reuse theirs.
        EXPECT_NE(gameCopy.data(), recordMemory);
        if (save > 0) {
            EXPECT_EQ(gameCopy.data(), gameMemory);
            EXPECT_EQ(recordCopy.data(), recordMemory);
        }
        gameMemory = gameCopy.data();
        recordMemory = recordCopy.data();
        writer.queue(std::move(gameCopy), written, {});
        writer.queue(std::move(recordCopy), written, {});
        writer.finish();
    }
}

// A work that is done with its bytes hands their memory back before it writes: a save that
// comes while the write still waits for the disk copies into that memory, not into fresh pages.
TEST(BackgroundWriterTest, BytesHandedBackInsideAWorkServeTheNextCopyWhileItStillWrites) {
    BackgroundWriter writer;
    const std::vector<uint8_t> record(300000, 7);
    std::promise<void> handedBack, diskDone;
    std::shared_future<void> disk = diskDone.get_future().share();
    BackgroundWriter::Bytes first = writer.copyOf(record.data(), record.size());
    const uint8_t* firstMemory = first.data();
    writer.queue(
        std::move(first),
        [&writer, &handedBack, disk](BackgroundWriter::Bytes& bytes) {
            writer.handBack(bytes);
            EXPECT_TRUE(bytes.empty());
            handedBack.set_value();
            disk.wait(); // the write's sync, still under way
            return BackgroundWriter::Outcome{true, 0};
        },
        {});
    handedBack.get_future().wait();
    BackgroundWriter::Bytes second = writer.copyOf(record.data(), record.size());
    EXPECT_EQ(second.data(), firstMemory);
    EXPECT_EQ(second, record);
    EXPECT_TRUE(writer.pending());
    diskDone.set_value();
    writer.finish();
}

// While the writer is held up (its disk busy), a newer save of a file replaces the one still
// waiting: the older's work never runs, its memory serves the next copy at once, and both are
// told the newer's outcome, the older first; other files' writes keep their turn.
TEST(BackgroundWriterTest, ANewerSaveOfAFileReplacesOneStillWaiting) {
    for (const bool newerWritten : {true, false}) {
        SCOPED_TRACE(newerWritten);
        BackgroundWriter writer;
        const std::vector<uint8_t> record(300000, 7);
        std::promise<void> started, diskDone;
        std::shared_future<void> disk = diskDone.get_future().share();
        std::vector<std::string> ran; // on the writer thread, read after finish()
        std::vector<std::string> told;
        // Queues a write of `file` and answers the memory of its copy.
        const auto queue = [&](const std::string& name, const std::string& file, bool written) {
            BackgroundWriter::Bytes copy = writer.copyOf(record.data(), record.size());
            const uint8_t* memory = copy.data();
            writer.queue(
                std::move(copy),
                [&ran, name, written](BackgroundWriter::Bytes&) {
                    ran.push_back(name);
                    return BackgroundWriter::Outcome{written, written ? 0 : 28};
                },
                [&told, name](const BackgroundWriter::Outcome& outcome) {
                    told.push_back(name + (outcome.written ? " written" : " failed"));
                },
                file);
            return memory;
        };
        writer.queue(
            writer.copyOf(record.data(), record.size()),
            [&started, disk](BackgroundWriter::Bytes&) {
                started.set_value();
                disk.wait();
                return BackgroundWriter::Outcome{true, 0};
            },
            {}, "profiles");
        started.get_future().wait();
        const uint8_t* olderMemory = queue("older", "profiles", true);
        queue("other", "config", true);
        queue("newer", "profiles", newerWritten);
        EXPECT_EQ(writer.replaced(), 1u);
        // The older one's memory is the next copy's.
        const BackgroundWriter::Bytes next = writer.copyOf(record.data(), record.size());
        EXPECT_EQ(next.data(), olderMemory);
        EXPECT_EQ(next, record);
        diskDone.set_value();
        writer.finish();
        EXPECT_EQ(ran, (std::vector<std::string>{"other", "newer"}));
        const std::string outcome = newerWritten ? " written" : " failed";
        EXPECT_EQ(told, (std::vector<std::string>{"other written", "older" + outcome, "newer" + outcome}));
    }
}

} // namespace

// A disk that never answers holds no way out: on the way out a save's wait for the writer, the
// exit's and a writer's end each give up at the way out's bound, naming the file not written.
TEST(BackgroundWriterDeathTest, AWriteThatNeverEndsDoesNotHoldTheExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto never = [](BackgroundWriter::Bytes&) {
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
        return BackgroundWriter::Outcome{};
    };
    // The program's one writer, at an exit() that a library calls (the static objects' saves
    // wait on it): the exit ends.
    EXPECT_EXIT(
        {
            BackgroundWriter& writer = BackgroundWriter::shared();
            writer.queue(writer.copyOf("x", 1), never, nullptr, "/stuck/RaxVesperil.pro");
            writer.queue(writer.copyOf("y", 1), never, nullptr, "/stuck/RaxVesperil.cfg");
            plat::armWayOut();
            plat::startWayOut("a test", 100, 60000);
            if (writer.finish()) std::_Exit(3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "/stuck/RaxVesperil.pro, /stuck/RaxVesperil.cfg may not have been written");
    // A writer of its own, ended while its write hangs: its thread is left.
    EXPECT_EXIT(
        {
            plat::armWayOut();
            plat::startWayOut("a test", 100, 60000);
            {
                BackgroundWriter writer;
                writer.queue(writer.copyOf("x", 1), never, nullptr, "/stuck/level.lev");
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "/stuck/level.lev may not have been written");
}
