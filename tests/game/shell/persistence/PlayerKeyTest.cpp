// A profile's player key: made once and kept in a file of the player's own beside the profiles,
// the same after the program starts again, one per profile, never logged; a damaged file is
// moved aside and replaced, one that cannot be moved still gives the profile one key for the
// run, and deleting the profile deletes its key.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <string>
#include <vector>

#include "PersistenceFixture.h"
#include "TakenKeptNames.h"
#include "persistence/ProfileData.h"
#include "persistence/ProfileManager.h"

namespace {

class PlayerKeyTest : public PersistenceFixture {
protected:
    PlayerKeyTest() {
        profile.setDefaults();
        profile.profileId = 0x0000ABCD;
    }
    std::string file() { return testUtf8(profile.getPlayerKeyFile()); }
    static std::string hex(const ProfileData::PlayerKey& key) {
        std::string text;
        for (uint8_t b : key) {
            text += "0123456789abcdef"[b >> 4];
            text += "0123456789abcdef"[b & 15];
        }
        return text;
    }
    // No log line holds the key.
    void expectNotLogged(const ProfileData::PlayerKey& key) {
        for (const std::string& line : logLines) EXPECT_EQ(line.find(hex(key)), std::string::npos) << line;
    }

    ProfileData profile;
};

TEST_F(PlayerKeyTest, AKeyIsMadeOnceKeptInTheProfilesOwnFileAndReadBack) {
    EXPECT_EQ(file(), dataFolder() + "RaxVesperil.pro.K0000abcd");
    const ProfileData::PlayerKey key = profile.playerKey();
    EXPECT_NE(key, ProfileData::PlayerKey{});
    // Thirty-two hexadecimal digits and a line end, the player's alone.
    EXPECT_EQ(readBytes(file()), bytesOf(hex(key) + "\n"));
    struct stat st {};
    ASSERT_EQ(stat(file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The same key from the file, as after a restart; another profile has another.
    ProfileData again = profile;
    EXPECT_EQ(again.playerKey(), key);
    ProfileData other = profile;
    other.profileId = 0x0000ABCE;
    EXPECT_NE(other.playerKey(), key);
    expectNotLogged(key);
    expectNotLogged(other.playerKey());
}

TEST_F(PlayerKeyTest, ADamagedKeyFileIsMovedAsideAndReplaced) {
    const std::vector<std::string> damaged = {
        "",
        "0123456789abcdef0123456789abcde\n",   // 31 digits
        "0123456789abcdef0123456789abcdef0\n", // 33 digits
        "0123456789abcdef0123456789abcdeg\n",
        "00000000000000000000000000000000\n", // no key at all
        std::string(4096, 'a'),
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 40));
        writeBytes(file(), bytesOf(text));
        const ProfileData::PlayerKey key = profile.playerKey();
        EXPECT_NE(key, ProfileData::PlayerKey{});
        EXPECT_EQ(readBytes(file() + ".corrupt"), bytesOf(text));
        EXPECT_EQ(readBytes(file()), bytesOf(hex(key) + "\n"));
        EXPECT_TRUE(logged("ProfileData::playerKey(): Invalid player key. Making a new one."));
        std::remove((file() + ".corrupt").c_str());
    }
    // A folder in its place is never opened either.
    std::remove(file().c_str());
    ASSERT_EQ(mkdir(file().c_str(), 0700), 0);
    const ProfileData::PlayerKey key = profile.playerKey();
    EXPECT_EQ(readBytes(file()), bytesOf(hex(key) + "\n"));
    // Upper-case digits without a line end are a key as well.
    std::string upper = hex(key);
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    writeBytes(file(), bytesOf(upper));
    EXPECT_EQ(profile.playerKey(), key);
}

TEST_F(PlayerKeyTest, AKeyThatCannotBeKeptServesTheProfileForTheRun) {
    // A damaged file that cannot be moved aside stays as it is, never written over.
    const std::vector<uint8_t> damaged = {1, 2, 3};
    writeBytes(file(), damaged);
    {
        TakenKeptNames taken(file());
        const ProfileData::PlayerKey key = profile.playerKey();
        EXPECT_NE(key, ProfileData::PlayerKey{});
        EXPECT_EQ(profile.playerKey(), key) << "the same key while the program runs";
        EXPECT_EQ(readBytes(file()), damaged);
        expectNotLogged(key);
    }
}

TEST_F(PlayerKeyTest, DeletingAProfileDeletesItsKey) {
    ProfileManager profiles;
    profiles.createProfile(u"Gone");
    profiles.createProfile(u"Stays");
    const std::string gone = testUtf8(profiles.profiles[0].getPlayerKeyFile());
    const std::string stays = testUtf8(profiles.profiles[1].getPlayerKeyFile());
    const ProfileData::PlayerKey kept = profiles.profiles[1].playerKey();
    profiles.profiles[0].playerKey();
    ASSERT_TRUE(fileExists(gone));
    profiles.deleteProfile(0);
    EXPECT_FALSE(fileExists(gone));
    EXPECT_TRUE(fileExists(stays));
    EXPECT_EQ(profiles.profiles[0].playerKey(), kept);
}

} // namespace
