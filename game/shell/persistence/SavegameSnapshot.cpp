// Saved-game snapshots and the classes they may hold.
#include "persistence/SavegameSnapshot.h"

#include <algorithm>
#include <vector>

#include "wire/ObjectSnapshot.h"

namespace {

std::vector<const RuntimeClass*>& savegameClasses() {
    static std::vector<const RuntimeClass*> classes;
    return classes;
}

// Saved games keep classes by their 32-bit IDs; the snapshot adds FLAG_SNAPSHOT itself.
constexpr uint32_t SNAPSHOT_FLAGS = Packet::FLAG_PERSISTENT;
// A saved game takes a few kilobytes; the snapshot grows as it is written. (A packet's default
// size, 256 KiB cleared at once, touched 64 fresh pages in the frame that saves.)
constexpr int32_t SNAPSHOT_START_BYTES = 16 * 1024;

} // namespace

std::unique_ptr<Packet> newSavegameSnapshot() {
    return std::make_unique<ObjectSnapshot>(SNAPSHOT_FLAGS, SNAPSHOT_START_BYTES);
}

std::unique_ptr<Packet> openSavegameSnapshot(const uint8_t* bytes, int32_t n) {
    auto snapshot = std::make_unique<ObjectSnapshot>(SNAPSHOT_FLAGS, n);
    snapshot->loadForReading(bytes, n);
    snapshot->classFilter = &isSavegameClass;
    return snapshot;
}

void setSavegameClasses(std::initializer_list<const RuntimeClass*> classes) {
    std::vector<const RuntimeClass*>& list = savegameClasses();
    list.clear();
    for (const RuntimeClass* cls : classes)
        if (cls && std::find(list.begin(), list.end(), cls) == list.end()) list.push_back(cls);
}

bool isSavegameClass(const RuntimeClass* cls) {
    const std::vector<const RuntimeClass*>& classes = savegameClasses();
    return cls && std::find(classes.begin(), classes.end(), cls) != classes.end();
}
