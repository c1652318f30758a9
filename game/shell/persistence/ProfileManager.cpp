// The profiles file and the profile operations of the profile screens.
#include "persistence/ProfileManager.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "base/Log.h"
#include "base/Text.h"
#include "io/BackgroundWriter.h"
#include "io/File.h"
#include "io/FileUtils.h"
#include "language/TextIds.h"
#include "persistence/UserDataFile.h"
#include "persistence/UserDataPaths.h"
#include "util/Version.h"

void (*ProfileManager::currentProfileChangedHook)() = nullptr;

namespace {

constexpr const char16_t* OLDER_TAGS[] = {u"5.04zvd", u"5.03zvd", u"5.02zvd", u"5.01zvd", u"5.00zvd"};
constexpr int32_t NAME_CHARACTERS = 32;

UserDataFile profilesFile() {
    return UserDataFile(getUserDataFolder(), ProfileManager::getFileName(), TXT_SETASIDEPROFILES);
}

// Copies a saved game over another, atomically; a missing or unreadable source copies
// nothing, and neither does one larger than any saved game (a damaged file, never read).
bool copySavegameAtomically(const WString& source, const WString& destination) {
    BackgroundWriter::shared().finish();
    if (!UserDataFile::isRegularFile(source)) return false;
    File in(source, File::MODE_READ);
    if (!in.bOpen) return false;
    if (in.size > ProfileData::SAVEGAME_MAX_BYTESIZE) {
        UserDataFile::log(
            QOV_FUNCTION_NAME,
            formatString(u"'%s' is larger than any saved game (%u bytes): not taken over.", source, in.size));
        return false;
    }
    std::vector<uint8_t> bytes(in.size);
    if (in.read(bytes.data(), static_cast<int32_t>(bytes.size())) != static_cast<int32_t>(bytes.size())) return false;
    return writeFileAtomically(destination, bytes.data(), bytes.size());
}

} // namespace

ProfileManager::ProfileManager() {
    std::memset(static_cast<ProfileManagerRecord*>(this), 0, BYTESIZE);
    current = 0;
    if (isFileMissing()) loadOrUpgrade();
    load();
    onCurrentProfileChanged();
}

ProfileManager::~ProfileManager() { save(); }

WString ProfileManager::getFileName() { return getProductTag() + u".pro"; }

WString ProfileManager::getFilePath() { return getUserDataFolder() + getFileName(); }

bool ProfileManager::isFileMissing() const { return !profilesFile().exists(); }

void ProfileManager::load() {
    // The memory that the saves at the waves' ends copy the record into, made here rather than
    // in the frame of the first one: twice, since a save may come while the writer still
    // writes the last one (its syncs wait for the disk).
    BackgroundWriter::shared().reserve(BYTESIZE, 2);
    std::vector<uint8_t> bytes(BYTESIZE);
    if (profilesFile().load(bytes.data(), BYTESIZE, VERSION_TAG, true) != UserDataFile::LoadResult::Loaded) return;
    std::memcpy(static_cast<ProfileManagerRecord*>(this), bytes.data(), BYTESIZE);
    if (sanitize())
        UserDataFile::log(QOV_FUNCTION_NAME, formatString(u"Values out of range in '%s' were reset.", getFileName()));
}

bool ProfileManager::save() {
    return profilesFile().save(static_cast<ProfileManagerRecord*>(this), BYTESIZE, VERSION_TAG);
}

bool ProfileManager::saveInBackground() {
    const auto* record = static_cast<ProfileManagerRecord*>(this);
    return profilesFile().saveInBackground(record, BYTESIZE, VERSION_TAG,
                                           ProfileData::pendingSavegameFlags(record, BYTESIZE));
}

void ProfileManager::loadOrUpgrade() {
    for (const char16_t* tag : OLDER_TAGS) {
        std::vector<uint8_t> old(BYTESIZE);
        const WString folder = getOlderVersionFolder(tag);
        if (UserDataFile(folder, getFileName()).load(old.data(), BYTESIZE, tag, false) !=
            UserDataFile::LoadResult::Loaded)
            continue;
        upgradeFrom500_504(old.data());
        if (WString(tag) == u"5.04zvd") copyOlderSavegames(folder);
        return;
    }
}

void ProfileManager::upgradeFrom500_504(const uint8_t* oldRecord) {
    std::memcpy(static_cast<ProfileManagerRecord*>(this), oldRecord, BYTESIZE);
    // The older files are outside input like the current one.
    sanitize();
    UserDataFile::log(QOV_FUNCTION_NAME, u"Upgrade successful.");
}

void ProfileManager::copyOlderSavegames(const WString& olderFolder) {
    for (ProfileData& profile : profiles) {
        for (int32_t type : {ProfileData::SAVEGAME_WAVE, ProfileData::SAVEGAME_PLANET}) {
            if (!profile.savegameFlag(type)) continue;
            // The source is the same file name in the older folder (built from the folder,
            // not by replacing the version text anywhere in the path). A failed copy leaves
            // no saved game; the flag then finds no file and offers nothing.
            const WString destination = profile.getSavegameFile(type);
            copySavegameAtomically(olderFolder + fileNameOfPath(destination), destination);
        }
    }
}

void ProfileManager::resetProfile(int32_t index) {
    if (index < 0 || index >= SLOT_COUNT) return;
    ProfileData& profile = profiles[index];
    profile.setDefaults();
    profile.profileId = uniqueProfileId(index, profile.profileId);
}

void ProfileManager::createProfile(const WString& name) {
    for (int32_t i = 0; i < SLOT_COUNT; ++i) {
        if (profiles[i].name[0] != 0) continue;
        resetProfile(i);
        storeUtf8Field(profiles[i].name, sizeof profiles[i].name, name);
        current = i;
        onCurrentProfileChanged();
        return;
    }
}

void ProfileManager::deleteProfile(int32_t index) {
    if (index < 0 || index >= SLOT_COUNT) return;
    // Its saved games and its player's key would otherwise stay on disk for good (and a saved
    // game still being written would come back).
    BackgroundWriter::shared().finish();
    if (profiles[index].name[0] != 0) {
        for (int32_t type : {ProfileData::SAVEGAME_WAVE, ProfileData::SAVEGAME_PLANET})
            std::remove(wstringToFileName(profiles[index].getSavegameFile(type)).c_str());
        std::remove(wstringToFileName(profiles[index].getPlayerKeyFile()).c_str());
    }
    if (index < SLOT_COUNT - 1)
        std::memmove(&profiles[index], &profiles[index + 1], sizeof(ProfileData) * (SLOT_COUNT - 1 - index));
    // Left as it was, the last slot would hold the same profile as the one below it, and
    // the two would share their saved games.
    std::memset(&profiles[SLOT_COUNT - 1], 0, sizeof(ProfileData));
    if (index < current)
        --current;
    else if (index == current && profiles[current].name[0] == 0)
        current = 0;
}

void ProfileManager::onCurrentProfileChanged() {
    ProfileData& profile = getCurrentProfile();
    WString name = readUtf8Field(profile.name, sizeof profile.name);
    if (name.size() > NAME_CHARACTERS) name.resize(NAME_CHARACTERS);
    storeUtf8Field(profile.name, sizeof profile.name, name);
    UserDataFile::log(QOV_FUNCTION_NAME, formatString(u"Changing profile to '%s'...", name));
    if (currentProfileChangedHook) currentProfileChangedHook();
}
