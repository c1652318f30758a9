// The player profiles with their file, product tag + ".pro" in the user-data folder: read
// when the game object is made (taking over an older version's profiles and saved games
// when there is no file yet), written by the game object's save of the user data and once
// more when it goes. The profile screens create, select and delete profiles through it;
// the game reads and updates the current profile directly. The game object embeds one.
#pragma once

#include "base/WString.h"
#include "persistence/ProfileManagerRecord.h"

class ProfileManager : public ProfileManagerRecord {
public:
    // Ten free slots; the older version's data when the file is missing; then the file;
    // then the current profile's name is cut to 32 characters.
    ProfileManager();
    // Saves.
    ~ProfileManager();

    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    // Reads the file. A missing file leaves the record as it is; a damaged one is kept as
    // NAME.corrupt and the record stays as it is. A loaded record is forced into range.
    void load();
    // Writes the record atomically; false (logged) when it could not be written.
    bool save();
    // The same on the background writer (only the record is copied here); false (logged) only
    // when refused at once, a failed write is logged when the writer reports it.
    bool saveInBackground();
    // Takes over the profiles of the newest older version found ("5.04zvd" down to
    // "5.00zvd"); from "5.04zvd" also the saved games that their flags name. Saves nothing.
    void loadOrUpgrade();
    void upgradeFrom500_504(const uint8_t* oldRecord);
    bool isFileMissing() const;

    // The slot becomes a new profile (no name yet) with an id no other profile has.
    void resetProfile(int32_t index);
    // Takes the first free slot for a new profile of that name and makes it current. Nothing
    // happens when all ten slots are used.
    void createProfile(const WString& name);
    // Removes the profile and its saved games: the slots above move down one place and the
    // last slot becomes free. The current profile stays the same profile where it still
    // exists; when it was the deleted one, current stays on the slot (now the next profile)
    // or goes to 0 when that slot is free.
    void deleteProfile(int32_t index);
    // Cuts the current profile's name to 32 characters, logs the change and lets the game
    // object know (when there is one) through currentProfileChangedHook.
    void onCurrentProfileChanged();

    static WString getFileName();
    static WString getFilePath();

    // Called by onCurrentProfileChanged; the program's wiring sets it so that the game object
    // forgets the last high-score row (it does nothing while there is no game object, as
    // during the game object's construction). Null: nothing is told.
    static void (*currentProfileChangedHook)();

private:
    void copyOlderSavegames(const WString& olderFolder);
};

static_assert(sizeof(ProfileManager) == ProfileManagerRecord::BYTESIZE);
