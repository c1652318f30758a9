// Reading and repairing the profile slots.
#include "persistence/ProfileManagerRecord.h"

#include "base/SharedRandom.h"
#include "base/Text.h"
#include "persistence/RecordSanitizing.h"

namespace {

bool isUsed(const ProfileData& profile) { return profile.name[0] != 0; }

} // namespace

int32_t ProfileManagerRecord::countProfiles() const {
    int32_t count = 0;
    for (const ProfileData& profile : profiles)
        if (isUsed(profile)) ++count;
    return count;
}

WString ProfileManagerRecord::getProfileName(int32_t index) const {
    if (index < 0 || index >= SLOT_COUNT) return WString();
    return readUtf8Field(profiles[index].name, sizeof profiles[index].name);
}

bool ProfileManagerRecord::isIdTaken(uint32_t id, int32_t exceptSlot, int32_t slotLimit) const {
    for (int32_t i = 0; i < slotLimit; ++i)
        if (i != exceptSlot && isUsed(profiles[i]) && profiles[i].profileId == id) return true;
    return false;
}

uint32_t ProfileManagerRecord::uniqueProfileId(int32_t slot, uint32_t candidate) const {
    uint32_t id = candidate;
    while (id == 0 || isIdTaken(id, slot, SLOT_COUNT)) id = nextSharedId();
    return id;
}

bool ProfileManagerRecord::sanitize() {
    bool changed = recordfix::orDefault(current, 0, SLOT_COUNT - 1, 0);
    changed |= recordfix::zero(padding4, sizeof padding4);
    for (ProfileData& profile : profiles) changed |= profile.sanitize();
    // Two profiles with one id would share, and overwrite, each other's saved games.
    for (int32_t i = 1; i < SLOT_COUNT; ++i) {
        ProfileData& profile = profiles[i];
        if (!isUsed(profile) || !isIdTaken(profile.profileId, i, i)) continue;
        profile.profileId = uniqueProfileId(i, 0);
        profile.bWaveSaveExists = false;
        profile.bPlanetSaveExists = false;
        changed = true;
    }
    return changed;
}
