// A profile slot: defaults, repair of loaded data, and its saved-game files.
//
// A saved game is the 16-byte MD5 of SAVEGAME_DIGEST_VALUE (4 bytes, low byte first) and the
// data, then the data: the bytes of a persistent object snapshot. Not compressed.
#include "persistence/ProfileData.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/Fatal.h"
#include "base/Log.h"
#include "base/SharedRandom.h"
#include "base/Text.h"
#include "io/BackgroundWriter.h"
#include "io/File.h"
#include "io/FileUtils.h"
#include "io/MD5.h"
#include "language/TextIds.h"
#include "persistence/ProfileManager.h"
#include "persistence/RecordSanitizing.h"
#include "persistence/SavegameSnapshot.h"
#include "persistence/UserDataFile.h"
#include "persistence/UserDataPaths.h"
#include "util/SecretBytes.h"
#include "wire/Crc32.h"
#include "wire/Packet.h"

namespace {

// Mixed into every saved game's digest, so a file changed by hand or written by another
// program fails the check. Never change it: every saved game carries it.
constexpr uint32_t SAVEGAME_DIGEST_VALUE = 0x7A51D9E3;
constexpr int32_t SAVEGAME_DIGEST_BYTESIZE = 16;

// A saved game's flag that was clear and is set for a write still in the background: where it
// is, and whether the write has failed (set by the writer thread).
struct PendingSavegameFlag {
    const bool* flag;
    std::shared_ptr<std::atomic<bool>> failed;
};

// Game thread only.
std::vector<PendingSavegameFlag>& pendingFlags() {
    static std::vector<PendingSavegameFlag> flags;
    return flags;
}

// The saved game's file: the digest, then the snapshot's bytes.
std::vector<uint8_t> savegameFileBytes(const uint8_t* data, int32_t n) {
    std::vector<uint8_t> file(SAVEGAME_DIGEST_BYTESIZE + static_cast<size_t>(n));
    const Md5Digest digest = md5Digest(SAVEGAME_DIGEST_VALUE, data, n);
    std::memcpy(file.data(), digest.data(), digest.size());
    if (n > 0) std::memcpy(file.data() + SAVEGAME_DIGEST_BYTESIZE, data, static_cast<size_t>(n));
    return file;
}

// True (logged under `function`'s name) when the saved game must not be written: a damaged
// file kept in place, or a snapshot larger than a saved game holds (it could not be read back).
bool refusesSavegame(const WString& path, int32_t n, const std::string& function) {
    if (UserDataFile::refusesToSaveOver(path, function)) return true;
    if (uint64_t(SAVEGAME_DIGEST_BYTESIZE) + uint64_t(n) <= ProfileData::SAVEGAME_MAX_BYTESIZE)
        return false;
    UserDataFile::log(function, formatString(u"could not write '%s' (%d bytes, more than a saved game holds)", path, n));
    return true;
}

// A player key's file: its 32 hexadecimal digits, then a line end.
constexpr size_t PLAYER_KEY_DIGITS = 2 * sizeof(ProfileData::PlayerKey);
constexpr int64_t PLAYER_KEY_MAX_FILE_BYTES = 64;

// Keys made in this run that could not be saved, by their file's path: the profile's player
// keeps his key until the program ends.
std::map<WString, ProfileData::PlayerKey>& unsavedPlayerKeys() {
    static std::map<WString, ProfileData::PlayerKey> keys;
    return keys;
}

// The key a file holds; false for anything else, and for a key of zeros (no key at all).
bool parsePlayerKey(const std::vector<uint8_t>& text, ProfileData::PlayerKey& key) {
    size_t n = text.size();
    if (n == PLAYER_KEY_DIGITS + 1 && text.back() == '\n') --n;
    if (n != PLAYER_KEY_DIGITS) return false;
    bool any = false;
    for (size_t i = 0; i < key.size(); ++i) {
        const int high = hexDigitValue(text[2 * i]), low = hexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        key[i] = uint8_t(high * 16 + low);
        any = any || key[i] != 0;
    }
    return any;
}

// The key the file holds; false when it is not a regular file that holds one.
bool readPlayerKey(const WString& path, ProfileData::PlayerKey& key) {
    if (!UserDataFile::isRegularFile(path)) return false;
    File file(path, File::MODE_READ);
    if (!file.bOpen || int64_t(file.size) > PLAYER_KEY_MAX_FILE_BYTES) return false;
    std::vector<uint8_t> text(file.size);
    if (file.read(text.data(), int32_t(text.size())) != int32_t(text.size())) return false;
    return parsePlayerKey(text, key);
}

ProfileData::PlayerKey newPlayerKey() {
    ProfileData::PlayerKey key{};
    while (std::all_of(key.begin(), key.end(), [](uint8_t b) { return b == 0; })) fillSecretBytes(key.data(), key.size());
    return key;
}

} // namespace

WString ProfileData::getPlayerKeyFile() const {
    return formatString(u"%s.K%08x", ProfileManager::getFilePath(), profileId);
}

ProfileData::PlayerKey ProfileData::playerKey() const {
    const std::string function = QOV_FUNCTION_NAME;
    const WString path = getPlayerKeyFile();
    if (const auto kept = unsavedPlayerKeys().find(path); kept != unsavedPlayerKeys().end()) return kept->second;
    PlayerKey key{};
    if (UserDataFile(WString(), path).exists()) {
        if (readPlayerKey(path, key)) return key;
        UserDataFile::log(function, u"Invalid player key. Making a new one.");
        // One that stays in place is never written over: this run makes do with a key of its own.
        if (!UserDataFile::moveAside(path, function, TXT_SETASIDEPLAYERKEY)) return unsavedPlayerKeys()[path] = newPlayerKey();
    }
    key = newPlayerKey();
    std::string text;
    static constexpr char kDigits[] = "0123456789abcdef";
    for (uint8_t byte : key) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    text += '\n';
    if (!writeFileAtomically(path, text.data(), text.size())) {
        const int error = errno;
        UserDataFile::log(function, formatString(u"could not write '%s' (errno %d)", path, error));
        unsavedPlayerKeys()[path] = key;
    }
    return key;
}

void ProfileData::setDefaults() {
    std::memset(this, 0, sizeof(ProfileData));
    profileId = nextSharedId();
    const std::string tag = wstringToUtf8(getProductTag());
    productCrc = computeCrc32(tag.data(), tag.size());
    // Statistics, keys, medals, extras, difficulty, planet, flags, lives and power are 0.
    startPlanet = 1;
    paint.setDefaults();
}

bool ProfileData::sanitize() {
    using namespace recordfix;
    bool changed = utf8Field(name, sizeof name);
    changed |= totalStats.sanitize();
    for (auto& perDifficulty : waveStats)
        for (Stats& stats : perDifficulty) changed |= stats.sanitize();
    changed |= clamp(keys, 0, INT32_MAX);
    for (auto& perDifficulty : medals)
        for (int32_t& count : perDifficulty) changed |= clamp(count, 0, INT32_MAX);
    for (bool& unlocked : bUnlocked) changed |= flag(unlocked);
    changed |= zero(&padding67431, sizeof padding67431);
    // The difficulty selects medals[d] and waveStats[d]; the start planet gives the first
    // wave, 10 * startPlanet - 10.
    changed |= orDefault(difficulty, 0, DIFFICULTY_COUNT - 1, 0);
    changed |= clamp(highestPlanet, 0, PLANET_COUNT - 1);
    changed |= clamp(startPlanet, 1, PLANET_COUNT);
    changed |= flag(bWaveSaveExists);
    changed |= flag(bPlanetSaveExists);
    changed |= zero(padding67570, sizeof padding67570);
    changed |= zero(padding67580, sizeof padding67580);
    changed |= paint.sanitize();
    return changed;
}

WString ProfileData::getSavegameFile(int32_t type) const {
    if (type == SAVEGAME_WAVE) return formatString(u"%s.W%08x", ProfileManager::getFilePath(), profileId);
    if (type == SAVEGAME_PLANET) return formatString(u"%s.P%08x", ProfileManager::getFilePath(), profileId);
    QOV_ERROR(u"Should not be here.");
}

bool& ProfileData::savegameFlag(int32_t type) {
    if (type == SAVEGAME_WAVE) return bWaveSaveExists;
    if (type == SAVEGAME_PLANET) return bPlanetSaveExists;
    QOV_ERROR(u"Should not be here.");
}

bool ProfileData::saveSavegamePacket(int32_t type, const Packet& snapshot) {
    BackgroundWriter::shared().finish();
    const WString path = getSavegameFile(type);
    const int32_t n = snapshot.size();
    if (refusesSavegame(path, n, QOV_FUNCTION_NAME)) return false;
    const std::vector<uint8_t> file = savegameFileBytes(snapshot.data(), n);
    if (!writeFileAtomically(path, file.data(), file.size())) {
        const int error = errno;
        UserDataFile::log(QOV_FUNCTION_NAME, formatString(u"could not write '%s' (errno %d)", path, error));
        return false;
    }
    savegameFlag(type) = true;
    return true;
}

bool ProfileData::queueSavegamePacket(int32_t type, const Packet& snapshot) {
    const std::string function = QOV_FUNCTION_NAME;
    const WString path = getSavegameFile(type);
    const int32_t n = snapshot.size();
    if (refusesSavegame(path, n, function)) return false;
    bool& flag = savegameFlag(type);
    // One write per flag on its way, so that each failure knows what the flag was before.
    for (const PendingSavegameFlag& pending : pendingFlags())
        if (pending.flag == &flag) BackgroundWriter::shared().finish();
    auto failed = std::make_shared<std::atomic<bool>>(false);
    // A flag already set stays set whatever happens: the older saved game is kept on failure.
    if (!flag) pendingFlags().push_back(PendingSavegameFlag{&flag, failed});
    flag = true;
    BackgroundWriter& writer = BackgroundWriter::shared();
    writer.queue(
        writer.copyOf(snapshot.data(), size_t(n)),
        [path, failed](BackgroundWriter::Bytes& data) {
            const std::vector<uint8_t> file = savegameFileBytes(data.data(), int32_t(data.size()));
            BackgroundWriter::shared().handBack(data);
            const bool written = writeFileAtomically(path, file.data(), file.size());
            const int error = written ? 0 : errno;
            failed->store(!written);
            return BackgroundWriter::Outcome{written, error};
        },
        [this, type, id = profileId, path, failed, function](const BackgroundWriter::Outcome& outcome) {
            std::vector<PendingSavegameFlag>& flags = pendingFlags();
            bool claimed = false;
            for (auto it = flags.begin(); it != flags.end(); ++it) {
                if (it->failed != failed) continue;
                claimed = true;
                flags.erase(it);
                break;
            }
            if (outcome.written) return;
            // Unless the slot went to another profile meanwhile (deleted, moved down).
            if (claimed && profileId == id) savegameFlag(type) = false;
            UserDataFile::log(function, formatString(u"could not write '%s' (errno %d)", path, outcome.error));
        });
    return true;
}

std::vector<UserDataFile::ClearOnFailure> ProfileData::pendingSavegameFlags(const void* record, uint32_t size) {
    std::vector<UserDataFile::ClearOnFailure> undo;
    const auto* begin = static_cast<const uint8_t*>(record);
    for (const PendingSavegameFlag& pending : pendingFlags()) {
        const auto* at = reinterpret_cast<const uint8_t*>(pending.flag);
        if (at < begin || at >= begin + size) continue;
        undo.push_back(UserDataFile::ClearOnFailure{uint32_t(at - begin), pending.failed});
    }
    return undo;
}

void ProfileData::discardSavegame(int32_t type, const WString& message, bool* damaged, const std::string& function) {
    UserDataFile::log(function, message);
    if (damaged) *damaged = true;
    // A file left in place keeps its flag: it is still there to repair, and never saved over.
    if (UserDataFile::moveAside(getSavegameFile(type), function, TXT_SETASIDESAVEDGAME)) savegameFlag(type) = false;
}

std::unique_ptr<Packet> ProfileData::loadSavegamePacket(int32_t type, bool* damaged) {
    BackgroundWriter::shared().finish();
    const WString path = getSavegameFile(type);
    if (!savegameFlag(type)) return nullptr;
    if (!UserDataFile(WString(), path).exists()) return nullptr;
    // Anything else in its place (a folder, a pipe) is a damaged saved game: never opened.
    if (!UserDataFile::isRegularFile(path)) {
        discardSavegame(type, u"Invalid saved game: not continued.", damaged, QOV_FUNCTION_NAME);
        return nullptr;
    }
    UserDataFile::log(QOV_FUNCTION_NAME, u"Found saved game. Loading...");
    File file(path, File::MODE_READ);
    // A file over the bound is damaged: refused before anything of it is read.
    const bool fits = file.bOpen && file.size <= SAVEGAME_MAX_BYTESIZE;
    std::vector<uint8_t> bytes(fits ? file.size : 0);
    if (!fits || file.read(bytes.data(), static_cast<int32_t>(bytes.size())) != static_cast<int32_t>(bytes.size()) ||
        bytes.size() < SAVEGAME_DIGEST_BYTESIZE) {
        discardSavegame(type, u"Invalid saved game: not continued.", damaged, QOV_FUNCTION_NAME);
        return nullptr;
    }
    const int32_t n = static_cast<int32_t>(bytes.size()) - SAVEGAME_DIGEST_BYTESIZE;
    const uint8_t* data = bytes.data() + SAVEGAME_DIGEST_BYTESIZE;
    const Md5Digest digest = md5Digest(SAVEGAME_DIGEST_VALUE, data, n);
    if (!md5Equals(digest.data(), bytes.data())) {
        discardSavegame(type, u"Corrupted saved game: not continued.", damaged, QOV_FUNCTION_NAME);
        return nullptr;
    }
    std::unique_ptr<Packet> snapshot = openSavegameSnapshot(data, n);
    UserDataFile::log(QOV_FUNCTION_NAME, u"Done.");
    return snapshot;
}
