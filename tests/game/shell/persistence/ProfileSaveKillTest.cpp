// A profile save killed at any moment leaves the previous file or the new one, whole: a
// child process saves again and again and is killed with SIGKILL at a random point.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "PersistenceFixture.h"
#include "persistence/ProfileManager.h"

namespace {

class ProfileSaveKillTest : public PersistenceFixture {
protected:
    // The generation on disk, or -1 when the file does not load whole.
    int32_t generationOnDisk() {
        ProfileManagerRecord record;
        const std::string folder = dataFolder().substr(0, dataFolder().size() - 1);
        if (!files().loadCompressedFile(&record, ProfileManagerRecord::BYTESIZE, utf8ToWString(folder),
                                        u"RaxVesperil.pro", u"5.05zvd"))
            return -1;
        return record.profiles[0].keys;
    }
};

TEST_F(ProfileSaveKillTest, AKilledSaveLeavesTheOldOrTheNewFile) {
    ProfileManager profiles;
    profiles.createProfile(u"Generations");
    profiles.getCurrentProfile().keys = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(profiles.save());
    const auto saveTime = (std::chrono::steady_clock::now() - start) / 3;

    std::mt19937 random(20261212);
    int32_t generation = 0;
    for (int trial = 0; trial < 100; ++trial) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            // Each save writes the next generation and reports it once the save returned.
            for (int32_t next = generation + 1; next <= generation + 100; ++next) {
                profiles.getCurrentProfile().keys = next;
                if (!profiles.save()) _exit(2);
                if (write(channel[1], &next, sizeof next) != sizeof next) _exit(3);
            }
            _exit(0);
        }
        close(channel[1]);
        // The child saves back to back, so any moment of its run falls inside some save: two
        // saves' time is enough to reach every point of one (after the first, the fork's own
        // start is behind it).
        std::this_thread::sleep_for(saveTime * std::uniform_real_distribution<double>(0.0, 2.0)(random));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the child's save failed";

        int32_t completed = generation;
        int32_t reported;
        while (read(channel[0], &reported, sizeof reported) == sizeof reported) completed = reported;
        close(channel[0]);

        // The save that was running when the child died either happened whole or not at all.
        const int32_t onDisk = generationOnDisk();
        ASSERT_TRUE(onDisk == completed || onDisk == completed + 1)
            << "trial " << trial << ": completed " << completed << ", on disk " << onDisk;
        generation = onDisk;
    }
}

} // namespace
