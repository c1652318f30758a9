// Fuzzes the repair of loaded configuration and profile records: whatever bytes a record
// file held, after sanitize() every index the game takes from it stays inside its table and
// a second repair finds nothing left to change. Input: a kind byte (bit 0: profiles, else
// configuration), then patches applied to a record that holds defaults: a 24-bit offset
// (little-endian, taken modulo the record's size), a length byte and that many bytes. The
// patches reach every field of the large profile record with short inputs.
#include <cstring>
#include <memory>

#include "FuzzSupport.h"
#include "base/Text.h"
#include "persistence/GameConfigurationRecord.h"
#include "persistence/ProfileManagerRecord.h"

namespace {

void patch(void* record, size_t recordSize, const uint8_t* data, size_t size) {
    auto* bytes = static_cast<uint8_t*>(record);
    size_t at = 0;
    while (at + 4 <= size) {
        const size_t offset = (data[at] | data[at + 1] << 8 | data[at + 2] << 16) % recordSize;
        size_t length = data[at + 3];
        at += 4;
        if (length > size - at) length = size - at;
        if (length > recordSize - offset) length = recordSize - offset;
        std::memcpy(bytes + offset, data + at, length);
        at += length;
    }
}

void check(bool condition) {
    if (!condition) __builtin_trap();
}

void fuzzConfiguration(const uint8_t* data, size_t size) {
    auto record = std::make_unique<GameConfigurationRecord>();
    record->setDefaults();
    patch(record.get(), sizeof *record, data, size);
    record->sanitize();
    check(!record->sanitize());
    check(record->maximumFps > 0 && record->soundQuality >= 0 && record->soundQuality <= 2);
    for (const auto& action : record->keyBindings)
        for (int32_t code : action) check(code >= 0 && code < 456);
    for (int32_t i = 0; i < 3; ++i) check(record->mouseButtons[i] >= 0 && record->mouseButtons[i] <= 3);
    for (const HIGHSCOREENTRY& entry : record->highscores) {
        check(entry.difficulty >= 0 && entry.difficulty <= 2);
        readUtf8Field(entry.name, sizeof entry.name);
    }
    const int32_t score = size >= 4 ? static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16 | data[3] << 24) : 0;
    record->insertHighscore(score, 1, 0, true, readUtf8Field(record->matchmakingText, sizeof record->matchmakingText));
    record->clearBinding(score);
    check(!record->sanitize());
}

void fuzzProfiles(const uint8_t* data, size_t size) {
    auto record = std::make_unique<ProfileManagerRecord>();
    std::memset(record.get(), 0, sizeof *record);
    for (int32_t i = 0; i < 3; ++i) {
        record->profiles[i].setDefaults();
        storeUtf8Field(record->profiles[i].name, ProfileData::NAME_BYTESIZE, u"Pilot");
    }
    patch(record.get(), sizeof *record, data, size);
    record->sanitize();
    check(!record->sanitize());
    check(record->current >= 0 && record->current < ProfileManagerRecord::SLOT_COUNT);
    check(record->countProfiles() <= ProfileManagerRecord::SLOT_COUNT);
    for (int32_t i = 0; i < ProfileManagerRecord::SLOT_COUNT; ++i) record->getProfileName(i);
    const ProfileData& profile = record->getCurrentProfile();
    check(profile.difficulty >= 0 && profile.difficulty < ProfileData::DIFFICULTY_COUNT);
    const int32_t firstWave = 10 * profile.startPlanet - 10;
    check(firstWave >= 0 && firstWave < ProfileData::WAVE_COUNT);
    check(profile.paint.words[SpaceshipCustomizationData::SPECULAR] <= 4);
    check(profile.paint.words[SpaceshipCustomizationData::INTENSITY] <= 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) return 0;
    if (data[0] & 1)
        fuzzProfiles(data + 1, size - 1);
    else
        fuzzConfiguration(data + 1, size - 1);
    return 0;
}
