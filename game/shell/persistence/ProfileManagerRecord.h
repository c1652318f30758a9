// The ten profile slots and the index of the current one, as the one fixed-size record
// (676,328 bytes) stored byte for byte in the profiles file. ProfileManager adds the file
// and the operations that create, delete and switch profiles.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/WString.h"
#include "persistence/ProfileData.h"

class ProfileManagerRecord {
public:
    static constexpr uint32_t BYTESIZE = 676328;
    static constexpr int32_t SLOT_COUNT = 10;

    // The number of slots whose name is not empty.
    int32_t countProfiles() const;
    // The slot's name; empty for a free slot or an index outside 0 to 9.
    WString getProfileName(int32_t index) const;
    ProfileData& getCurrentProfile() { return profiles[current]; }
    const ProfileData& getCurrentProfile() const { return profiles[current]; }

    // Forces a loaded record into range: current back to 0 when outside 0 to 9, every slot
    // repaired, and a used slot whose profileId repeats an earlier used slot's gets a new id
    // and loses its save flags (the files belong to the other profile). Returns whether
    // anything changed.
    bool sanitize();
    // The candidate when it is not 0 and no other used slot has it, else fresh draws from the
    // shared generator until one is: the profileId for slot `slot`.
    uint32_t uniqueProfileId(int32_t slot, uint32_t candidate) const;

    int32_t current; // 0 to 9
    uint8_t padding4[4];
    ProfileData profiles[SLOT_COUNT];

private:
    bool isIdTaken(uint32_t id, int32_t exceptSlot, int32_t slotLimit) const;
};

static_assert(sizeof(ProfileManagerRecord) == ProfileManagerRecord::BYTESIZE);
static_assert(offsetof(ProfileManagerRecord, profiles) == 8);
