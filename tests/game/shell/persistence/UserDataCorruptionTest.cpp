// Damaged user-data files: whatever the damage, the records keep their defaults, the damaged
// file is kept as NAME.corrupt and nothing is ever saved over it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "PersistenceFixture.h"
#include "TakenKeptNames.h"
#include "persistence/GameConfiguration.h"
#include "persistence/ProfileManager.h"

namespace {

class UserDataCorruptionTest : public PersistenceFixture {
protected:
    // One kind of file: how to make a good one and how to tell its content from defaults.
    struct Kind {
        std::string name;
        std::function<void()> writeGood;
        std::function<bool()> loadsGood; // constructs the record, true when it holds the good content
    };

    std::vector<Kind> kinds() {
        return {
            {"RaxVesperil.pro",
             [] {
                 ProfileManager profiles;
                 profiles.createProfile(u"Keeper");
             },
             [] { return ProfileManager().getProfileName(0) == u"Keeper"; }},
            {"RaxVesperil.hst",
             [] {
                 GameConfiguration config;
                 config.detailLevel = 0;
             },
             [] { return GameConfiguration().detailLevel == 0; }},
        };
    }
};

TEST_F(UserDataCorruptionTest, DamagedFilesGiveDefaultsAndAreKeptAside) {
    using Bytes = std::vector<uint8_t>;
    struct Case {
        const char* what;
        std::function<Bytes(const Bytes& good, const Kind& kind)> damage;
        bool loads;
    };
    auto truncated = [](size_t n) {
        return [n](const Bytes& good, const Kind&) { return Bytes(good.begin(), good.begin() + n); };
    };
    auto flipped = [](size_t at) {
        return [at](const Bytes& good, const Kind&) {
            Bytes bytes = good;
            bytes[at] ^= 0x20;
            return bytes;
        };
    };
    const Case cases[] = {
        {"truncated to 0", truncated(0), false},
        {"truncated to 16", truncated(16), false},
        {"truncated to 64", truncated(64), false},
        {"truncated to 67", truncated(67), false},
        {"product tag byte flipped (the header's tags carry no meaning)", flipped(10), true},
        {"digest byte flipped", flipped(48), false},
        {"size word flipped", flipped(64), false},
        {"stream byte flipped", flipped(100), false},
        {"saved under an older tag",
         [this](const Bytes&, const Kind& kind) {
             const std::vector<uint8_t> record(kind.name.ends_with(".pro") ? 676328 : 3336, 0);
             writeRecord(dataFolder(), utf8ToWString(kind.name), u"5.04zvd", record.data(),
                         static_cast<uint32_t>(record.size()));
             return readBytes(dataFolder() + kind.name);
         },
         false},
        {"saved under another name",
         [this](const Bytes&, const Kind& kind) {
             const std::vector<uint8_t> record(kind.name.ends_with(".pro") ? 676328 : 3336, 0);
             writeRecord(dataFolder(), u"other", u"5.05zvd", record.data(), static_cast<uint32_t>(record.size()));
             return readBytes(dataFolder() + "other");
         },
         false},
        {"a record of another size",
         [this](const Bytes&, const Kind& kind) {
             const std::vector<uint8_t> record(1000, 1);
             writeRecord(dataFolder(), utf8ToWString(kind.name), u"5.05zvd", record.data(), 1000);
             return readBytes(dataFolder() + kind.name);
         },
         false},
    };

    for (const Kind& kind : kinds()) {
        const std::string path = dataFolder() + kind.name;
        const std::string aside = path + ".corrupt";
        for (const Case& c : cases) {
            SCOPED_TRACE(kind.name + ": " + c.what);
            std::remove(path.c_str());
            std::remove(aside.c_str());
            kind.writeGood();
            const Bytes damaged = c.damage(readBytes(path), kind);
            writeBytes(path, damaged);

            EXPECT_EQ(kind.loadsGood(), c.loads);
            if (c.loads) {
                EXPECT_FALSE(fileExists(aside));
                continue;
            }
            // The damaged bytes are kept whole, and the save at the end of the record's life
            // wrote a fresh file beside them instead of over them.
            EXPECT_EQ(readBytes(aside), damaged);
            EXPECT_TRUE(fileExists(path));
            EXPECT_NE(readBytes(path), damaged);
            EXPECT_TRUE(logged("UserDataFile::load(): '" + testUtf8(utf8ToWString(path)) +
                               "' could not be read; kept as '" + aside + "'."));
        }
    }
}

TEST_F(UserDataCorruptionTest, ADamagedFileThatCannotBeMovedAsideIsNeverSavedOver) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const std::string path = dataFolder() + kind.name;
        kind.writeGood();
        const std::vector<uint8_t> good = readBytes(path);
        const std::vector<uint8_t> damaged(good.begin(), good.begin() + 16);
        writeBytes(path, damaged);
        // Every name it could be kept under is taken: it cannot be moved.
        TakenKeptNames taken(path);
        logLines.clear();
        EXPECT_FALSE(kind.loadsGood()); // defaults, and the record's save at its end
        EXPECT_EQ(readBytes(path), damaged) << "the damaged file is untouched";
        EXPECT_TRUE(logged("UserDataFile::load(): WARNING: '" + path +
                           "' could not be read nor moved aside; it is kept as it is and not saved over (move it "
                           "away to start afresh)."));
        EXPECT_TRUE(logged("UserDataFile::save(): '" + path +
                           "' is damaged and could not be moved aside: not saved "
                           "over."));
        // Once the way is clear, the next start moves it aside and saves afresh.
        taken.release();
        EXPECT_FALSE(kind.loadsGood());
        EXPECT_EQ(readBytes(path + ".corrupt"), damaged);
        EXPECT_NE(readBytes(path), damaged);
    }
}

TEST_F(UserDataCorruptionTest, MissingFilesGiveDefaultsWithoutAnythingKeptAside) {
    for (const Kind& kind : kinds()) {
        EXPECT_FALSE(kind.loadsGood());
        EXPECT_TRUE(fileExists(dataFolder() + kind.name));
        EXPECT_FALSE(fileExists(dataFolder() + kind.name + ".corrupt"));
    }
}

TEST_F(UserDataCorruptionTest, APipeInAFilesPlaceIsMovedAsideUnopened) {
    for (const Kind& kind : kinds()) {
        const std::string path = dataFolder() + kind.name;
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        EXPECT_FALSE(kind.loadsGood()); // would block for good if the pipe were opened
        struct stat st {};
        ASSERT_EQ(stat((path + ".corrupt").c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
    }
}

// Damaged three times in a row, the profiles are kept three times, each under a name of its
// own with its own bytes, and the log names each; a folder in the way of a name is passed over.
TEST_F(UserDataCorruptionTest, EachDamagedFileIsKeptUnderANameOfItsOwnBesideTheOlderOnes) {
    const std::string path = dataFolder() + "RaxVesperil.pro";
    { ProfileManager profiles; }
    ASSERT_EQ(mkdir((path + ".2.corrupt").c_str(), 0700), 0);
    const std::string kept[] = {path + ".corrupt", path + ".3.corrupt", path + ".4.corrupt"};
    for (int i = 0; i < 3; ++i) {
        const std::vector<uint8_t> damage = bytesOf("damage " + std::to_string(i));
        writeBytes(path, damage);
        logLines.clear();
        { ProfileManager profiles; }
        EXPECT_TRUE(logged("UserDataFile::load(): '" + path + "' could not be read; kept as '" + kept[i] + "'.")) << i;
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(readBytes(kept[i]), bytesOf("damage " + std::to_string(i))) << i;
    EXPECT_NE(readBytes(path), bytesOf("damage 2")) << "a fresh file in its place";
}

} // namespace
