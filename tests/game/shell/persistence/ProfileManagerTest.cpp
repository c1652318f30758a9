// Player profiles: the stored bytes of a new profile, creating, deleting and selecting
// profiles, ids that never collide, taking over older versions with their saved games, and
// out-of-range values.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PersistenceFixture.h"
#include "base/SharedRandom.h"
#include "persistence/ProfileManager.h"

namespace {

class ProfileManagerTest : public PersistenceFixture {
protected:
    static std::vector<std::u16string> names(const ProfileManager& profiles) {
        std::vector<std::u16string> result;
        for (int i = 0; i < ProfileManager::SLOT_COUNT; ++i) result.push_back(profiles.getProfileName(i));
        return result;
    }
    // A record as any version stores it: the named profiles in the first slots, with ids
    // firstId, firstId + 1, ...
    static std::unique_ptr<ProfileManagerRecord> recordWith(std::initializer_list<const char16_t*> names,
                                                            uint32_t firstId) {
        auto record = std::make_unique<ProfileManagerRecord>();
        std::memset(record.get(), 0, sizeof *record);
        int i = 0;
        for (const char16_t* name : names) {
            ProfileData& profile = record->profiles[i];
            profile.setDefaults();
            storeUtf8Field(profile.name, sizeof profile.name, name);
            profile.profileId = firstId + i++;
        }
        return record;
    }
    static bool slotIsZero(const ProfileData& profile) {
        const auto* b = reinterpret_cast<const uint8_t*>(&profile);
        for (size_t i = 0; i < sizeof profile; ++i)
            if (b[i] != 0) return false;
        return true;
    }
};

TEST_F(ProfileManagerTest, NewProfileHasItsGoldenBytes) {
    ProfileData profile;
    std::memset(&profile, 0x77, sizeof profile);
    profile.setDefaults();
    const auto* b = reinterpret_cast<const uint8_t*>(&profile);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(static_cast<uint32_t>(le32(b, 260)), 0xAB1E9BBBu) << "CRC-32 of \"RaxVesperil\"";
    EXPECT_EQ(le32(b, 67564), 1);
    const uint32_t paint[] = {0xFF8A8883, 0xFFD4B176, 1,          0xFF49B334, 0, 0xFF49B334,
                              2,          0xFF49B334, 0xFF408040, 0xFF7FFF7F, 2, 3};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(static_cast<uint32_t>(le32(b, 67584 + 4 * i)), paint[i]);
    // Everything else of a new profile is zero, the stored padding before the paint job too.
    for (size_t i = 264; i < 67564; ++i) ASSERT_EQ(b[i], 0) << i;
    for (size_t i = 67568; i < 67584; ++i) ASSERT_EQ(b[i], 0) << i;
    EXPECT_EQ(ProfileData::EXTRA_PRICES[ProfileData::UNLOCKABLEDIFFICULTY2], 40);
    EXPECT_EQ(ProfileData::EXTRA_PRICES[ProfileData::UNLOCKABLESPACESHIP_BLACK], 1000);
    EXPECT_EQ(ProfileData::MEDALWIN, 12);
}

TEST_F(ProfileManagerTest, CreateDeleteAndSelect) {
    int hookCalls = 0;
    static int* counter;
    counter = &hookCalls;
    ProfileManager::currentProfileChangedHook = [] { ++*counter; };
    ProfileManager profiles;
    EXPECT_EQ(profiles.countProfiles(), 0);
    EXPECT_EQ(profiles.current, 0);
    EXPECT_TRUE(logged("ProfileManager::onCurrentProfileChanged(): Changing profile to ''..."));

    for (const char16_t* name : {u"Ann", u"Ben", u"Cy"}) profiles.createProfile(name);
    EXPECT_EQ(names(profiles), (std::vector<std::u16string>{u"Ann", u"Ben", u"Cy", u"", u"", u"", u"", u"", u"", u""}));
    EXPECT_EQ(profiles.current, 2);
    EXPECT_EQ(hookCalls, 4);
    EXPECT_TRUE(logged("ProfileManager::onCurrentProfileChanged(): Changing profile to 'Cy'..."));

    // Deleting the current profile 1 moves Cy into its slot and keeps current there.
    profiles.current = 1;
    profiles.onCurrentProfileChanged();
    profiles.deleteProfile(1);
    EXPECT_EQ(names(profiles)[1], u"Cy");
    EXPECT_EQ(profiles.current, 1);
    // Deleting below the current profile keeps the same profile current.
    profiles.deleteProfile(0);
    EXPECT_EQ(profiles.getProfileName(profiles.current), u"Cy");
    // Deleting the only profile leaves slot 0 free and current.
    profiles.deleteProfile(0);
    EXPECT_EQ(profiles.countProfiles(), 0);
    EXPECT_EQ(profiles.current, 0);
    ProfileManager::currentProfileChangedHook = nullptr;

    // Out-of-range slots are ignored.
    profiles.deleteProfile(-1);
    profiles.deleteProfile(10);
    profiles.resetProfile(10);
    EXPECT_EQ(profiles.getProfileName(11), u"");
}

TEST_F(ProfileManagerTest, AFullManagerTakesNoMoreAndDeletingFreesTheLastSlot) {
    ProfileManager profiles;
    for (int i = 0; i < 11; ++i) profiles.createProfile(formatString(u"P%d", i));
    EXPECT_EQ(profiles.countProfiles(), 10);
    EXPECT_EQ(profiles.getProfileName(9), u"P9");
    const uint32_t lastId = profiles.profiles[9].profileId;
    profiles.deleteProfile(3);
    EXPECT_EQ(profiles.getProfileName(8), u"P9");
    EXPECT_EQ(profiles.profiles[8].profileId, lastId);
    EXPECT_TRUE(slotIsZero(profiles.profiles[9])) << "the last slot must not keep a second copy";
    EXPECT_EQ(profiles.current, 8) << "P9 stays current";
}

TEST_F(ProfileManagerTest, ANameIsCutTo32CharactersWhenItBecomesCurrent) {
    ProfileManager profiles;
    const std::u16string name(40, u'\u00E9');
    profiles.createProfile(name);
    EXPECT_EQ(profiles.getProfileName(0), name.substr(0, 32));
}

TEST_F(ProfileManagerTest, ProfileIdsNeverCollide) {
    ProfileManager profiles;
    seedSharedRandom(4242);
    profiles.createProfile(u"First");
    // The generator repeats itself: the second profile would draw the same id.
    seedSharedRandom(4242);
    profiles.createProfile(u"Second");
    EXPECT_NE(profiles.profiles[1].profileId, profiles.profiles[0].profileId);
    EXPECT_NE(profiles.profiles[1].profileId, 0u);
}

TEST_F(ProfileManagerTest, ProfilesSurviveASaveAndLoad) {
    {
        ProfileManager profiles;
        profiles.createProfile(u"Keeper");
        profiles.createProfile(u"Other");
        profiles.getCurrentProfile().keys = 17;
        profiles.getCurrentProfile().waveStats[2][120].score = 5;
    }
    ProfileManager again;
    EXPECT_EQ(again.current, 1);
    EXPECT_EQ(again.getProfileName(0), u"Keeper");
    EXPECT_EQ(again.getCurrentProfile().keys, 17);
    EXPECT_EQ(again.getCurrentProfile().waveStats[2][120].score, 5);
}

TEST_F(ProfileManagerTest, DeletingAProfileDeletesItsSavedGamesOnly) {
    ProfileManager profiles;
    profiles.createProfile(u"Gone");
    profiles.createProfile(u"Stays");
    std::vector<std::string> files;
    for (const ProfileData* profile : {&profiles.profiles[0], &profiles.profiles[1]})
        for (int type : {0, 1}) {
            files.push_back(testUtf8(profile->getSavegameFile(type)));
            writeBytes(files.back(), bytesOf("saved"));
        }
    profiles.deleteProfile(0);
    EXPECT_FALSE(fileExists(files[0]));
    EXPECT_FALSE(fileExists(files[1]));
    EXPECT_TRUE(fileExists(files[2]));
    EXPECT_TRUE(fileExists(files[3]));
}

TEST_F(ProfileManagerTest, UpgradeTakesTheNewestOlderVersionWithItsSavedGames) {
    auto record = recordWith({u"Old0", u"Old1"}, 0x1000);
    ProfileManagerRecord& old = *record;
    old.current = 1;
    old.profiles[0].bWaveSaveExists = true;
    old.profiles[1].bPlanetSaveExists = true;
    const std::string folder504 = olderFolder("5.04zvd");
    writeRecord(folder504, u"RaxVesperil.pro", u"5.04zvd", &old, sizeof old);
    writeBytes(folder504 + "RaxVesperil.pro.W00001000", bytesOf("wave save"));
    writeBytes(folder504 + "RaxVesperil.pro.P00001000", bytesOf("no flag, not copied"));
    writeBytes(folder504 + "RaxVesperil.pro.P00001001", bytesOf("planet save"));
    storeUtf8Field(old.profiles[0].name, 256, u"Older");
    writeRecord(olderFolder("5.03zvd"), u"RaxVesperil.pro", u"5.03zvd", &old, sizeof old);

    ProfileManager profiles;
    EXPECT_TRUE(logged("ProfileManager::upgradeFrom500_504(): Upgrade successful."));
    EXPECT_EQ(profiles.getProfileName(0), u"Old0");
    EXPECT_EQ(profiles.current, 1);
    EXPECT_EQ(readBytes(dataFolder() + "RaxVesperil.pro.W00001000"), bytesOf("wave save"));
    EXPECT_EQ(readBytes(dataFolder() + "RaxVesperil.pro.P00001001"), bytesOf("planet save"));
    EXPECT_FALSE(fileExists(dataFolder() + "RaxVesperil.pro.P00001000"));
    EXPECT_TRUE(fileExists(folder504 + "RaxVesperil.pro.W00001000")) << "the old files stay";
}

TEST_F(ProfileManagerTest, UpgradeTakesNoSavedGameLargerThanAnySavedGame) {
    auto record = recordWith({u"Old0"}, 0x1000);
    record->profiles[0].bWaveSaveExists = true;
    record->profiles[0].bPlanetSaveExists = true;
    const std::string folder504 = olderFolder("5.04zvd");
    writeRecord(folder504, u"RaxVesperil.pro", u"5.04zvd", record.get(), sizeof *record);
    // A sparse file: as large as a damaged one can be, without the disk space.
    const std::string huge = folder504 + "RaxVesperil.pro.W00001000";
    writeBytes(huge, bytesOf("x"));
    ASSERT_EQ(truncate(huge.c_str(), off_t(ProfileData::SAVEGAME_MAX_BYTESIZE) + 1), 0);
    writeBytes(folder504 + "RaxVesperil.pro.P00001000", bytesOf("planet save"));

    ProfileManager profiles;
    EXPECT_EQ(profiles.getProfileName(0), u"Old0");
    EXPECT_FALSE(fileExists(dataFolder() + "RaxVesperil.pro.W00001000"));
    EXPECT_EQ(readBytes(dataFolder() + "RaxVesperil.pro.P00001000"), bytesOf("planet save"));
    const std::string line = "5.04zvd/RaxVesperil.pro.W00001000' is larger than any saved game (16777217 bytes): not "
                             "taken over.";
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [&](const std::string& l) { return l.ends_with(line); }))
        << testing::PrintToString(logLines);
}

TEST_F(ProfileManagerTest, UpgradeFromBefore504CopiesNoSavedGames) {
    auto record = recordWith({u"Ancient"}, 0x2000);
    ProfileManagerRecord& old = *record;
    old.profiles[0].bWaveSaveExists = true;
    const std::string folder = olderFolder("5.01zvd");
    writeRecord(folder, u"RaxVesperil.pro", u"5.01zvd", &old, sizeof old);
    writeBytes(folder + "RaxVesperil.pro.W00002000", bytesOf("wave save"));

    ProfileManager profiles;
    EXPECT_EQ(profiles.getProfileName(0), u"Ancient");
    EXPECT_FALSE(fileExists(dataFolder() + "RaxVesperil.pro.W00002000"));
}

TEST_F(ProfileManagerTest, OutOfRangeValuesAreForcedIntoRange) {
    auto owned = recordWith({u"P0", u"P1", u"P2"}, 0x3000);
    ProfileManagerRecord& record = *owned;
    record.current = 10;
    ProfileData& p = record.profiles[0];
    p.difficulty = 3;
    p.highestPlanet = 12;
    p.startPlanet = 0;
    p.keys = -5;
    p.medals[1][4] = -1;
    p.paint.words[SpaceshipCustomizationData::SPECULAR] = 5;
    p.paint.words[SpaceshipCustomizationData::INTENSITY] = 0xFFFFFFFF;
    p.paint.words[SpaceshipCustomizationData::FUSELAGE_PAINTJOB] = 5;
    p.paint.words[SpaceshipCustomizationData::PODS_PAINTJOB] = 4;
    p.paint.words[SpaceshipCustomizationData::WING_PAINTJOB] = 4; // the last wing job: kept
    p.totalStats.playTime = std::numeric_limits<double>::quiet_NaN();
    auto* bytes = reinterpret_cast<uint8_t*>(&p);
    bytes[67568] = 2;                               // bWaveSaveExists
    bytes[67400 + 30] = 0x80;                       // bUnlocked[30]
    std::memset(record.profiles[1].name, 'n', 256); // a name without a terminator
    record.profiles[1].startPlanet = 99;
    // A copy of profile 0 under another name: the two would share saved games.
    record.profiles[2].profileId = p.profileId;
    record.profiles[2].bPlanetSaveExists = true;
    writeRecord(dataFolder(), u"RaxVesperil.pro", u"5.05zvd", &record, sizeof record);

    ProfileManager profiles;
    const ProfileData& q = profiles.profiles[0];
    EXPECT_EQ(profiles.current, 0);
    EXPECT_EQ(q.difficulty, 0);
    EXPECT_EQ(q.highestPlanet, 11);
    EXPECT_EQ(q.startPlanet, 1);
    EXPECT_EQ(q.keys, 0);
    EXPECT_EQ(q.medals[1][4], 0);
    EXPECT_EQ(q.paint.words[10], 2u);
    EXPECT_EQ(q.paint.words[11], 3u);
    EXPECT_EQ(q.paint.words[2], 0u) << "no fuselage paint job E";
    EXPECT_EQ(q.paint.words[4], 0u) << "no pods paint job D";
    EXPECT_EQ(q.paint.words[6], 4u);
    EXPECT_EQ(q.totalStats.playTime, 0.0);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&q)[67568], 1);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&q)[67430], 1);
    EXPECT_EQ(profiles.getProfileName(1), std::u16string(255, u'n'));
    EXPECT_EQ(profiles.profiles[1].startPlanet, 12);
    EXPECT_NE(profiles.profiles[2].profileId, q.profileId);
    EXPECT_FALSE(profiles.profiles[2].bPlanetSaveExists);
    EXPECT_TRUE(logged("ProfileManager::load(): Values out of range in 'RaxVesperil.pro' were reset."));
    EXPECT_FALSE(profiles.sanitize());
}

} // namespace
