// A role's table of registered objects: UIDs in the direct table and beyond it (a long game's,
// or a peer's named ones) found, walked, counted and removed alike, and the direct table as
// the resolver reads it.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "net/RegisteredObjects.h"

namespace {

QovBase* fake(int32_t n) { return reinterpret_cast<QovBase*>(static_cast<uintptr_t>(n) * 16); }

TEST(RegisteredObjects, DirectAndLargeUidsAreFoundWalkedAndRemovedAlike) {
    constexpr int32_t kLarge = RegisteredObjects::kDirectUids;
    RegisteredObjects table;
    const auto* cls = reinterpret_cast<const RuntimeClass*>(fake(99));
    EXPECT_TRUE(table.insert(5, fake(5), cls)) << "the direct table grew";
    EXPECT_FALSE(table.insert(2, fake(2), cls)) << "a smaller UID fits the table as it is";
    EXPECT_FALSE(table.insert(kLarge, fake(7), cls)) << "a large UID is kept beside the table";
    EXPECT_FALSE(table.insert(0x7FFFFFFF, fake(8), cls));
    EXPECT_EQ(table.size(), 4u);

    EXPECT_EQ(table.directCount(), 6u);
    EXPECT_EQ(table.directEntries()[5].object, fake(5));
    EXPECT_EQ(table.directEntries()[5].cls, cls);
    EXPECT_EQ(table.directEntries()[3].object, nullptr);

    for (const auto& [uid, object] : std::vector<std::pair<int32_t, QovBase*>>{
             {2, fake(2)}, {5, fake(5)}, {kLarge, fake(7)}, {0x7FFFFFFF, fake(8)}}) {
        EXPECT_EQ(table.lookup(uid), object) << uid;
        EXPECT_EQ(table[uid], object) << uid;
        EXPECT_EQ(table.count(uid), 1u) << uid;
        const auto found = table.find(uid);
        ASSERT_TRUE(found != table.end()) << uid;
        EXPECT_EQ(found->first, uid);
        EXPECT_EQ(found->second, object);
    }
    for (int32_t uid : {-1, 0, 3, 6, 1000, kLarge - 1, kLarge + 1}) {
        EXPECT_EQ(table.lookup(uid), nullptr) << uid;
        EXPECT_EQ(table.count(uid), 0u) << uid;
        EXPECT_TRUE(table.find(uid) == table.end()) << uid;
    }
    EXPECT_THROW(table.at(3), std::out_of_range);

    // The walk: the direct UIDs in ascending order, then the large ones.
    std::vector<int32_t> walked;
    for (const auto& [uid, object] : table) {
        EXPECT_EQ(object, table.lookup(uid));
        walked.push_back(uid);
    }
    ASSERT_EQ(walked.size(), 4u);
    EXPECT_EQ(walked[0], 2);
    EXPECT_EQ(walked[1], 5);

    table.erase(5);
    table.erase(5); // a second time changes nothing
    table.erase(kLarge);
    table.erase(3); // never there
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.lookup(5), nullptr);
    EXPECT_EQ(table.lookup(kLarge), nullptr);
    walked.clear();
    for (const auto& entry : table) walked.push_back(entry.first);
    EXPECT_EQ(walked, (std::vector<int32_t>{2, 0x7FFFFFFF}));

    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(table.begin() == table.end());
    EXPECT_EQ(table.lookup(2), nullptr);
}

// The direct table is made ahead of the UIDs a share a call, as far as kReadyEntries past the
// largest UID entered; what a UID past that makes is counted as insert's own.
TEST(RegisteredObjects, PrepareMakesEmptyEntriesAheadOfTheLargestUid) {
    constexpr size_t kReady = RegisteredObjects::kReadyEntries, kShare = RegisteredObjects::kPrepareEntries;
    RegisteredObjects table;
    const auto* cls = reinterpret_cast<const RuntimeClass*>(fake(99));
    EXPECT_TRUE(table.prepare());
    EXPECT_EQ(table.directCount(), kShare);
    while (table.prepare()) {
    }
    EXPECT_EQ(table.directCount(), kReady);
    EXPECT_FALSE(table.insert(int32_t(kReady) - 1, fake(1), cls)) << "the entry was made ahead";
    EXPECT_EQ(table.entriesMadeByInsert(), 0u);
    EXPECT_EQ(table.lookup(int32_t(kReady) - 2), nullptr);
    EXPECT_EQ(table.size(), 1u);
    EXPECT_TRUE(table.prepare());
    EXPECT_EQ(table.directCount(), kReady + kShare);
    EXPECT_TRUE(table.insert(int32_t(3 * kReady), fake(2), cls));
    EXPECT_EQ(table.entriesMadeByInsert(), 3 * kReady + 1 - (kReady + kShare));
    // Near the end of the direct UIDs, no entry is made past them.
    EXPECT_TRUE(table.insert(RegisteredObjects::kDirectUids - 1, fake(3), cls));
    EXPECT_FALSE(table.prepare());
    EXPECT_EQ(table.directCount(), uint32_t(RegisteredObjects::kDirectUids));
    std::vector<int32_t> walked;
    for (const auto& entry : table) walked.push_back(entry.first);
    EXPECT_EQ(walked, (std::vector<int32_t>{int32_t(kReady) - 1, int32_t(3 * kReady), RegisteredObjects::kDirectUids - 1}));
}

} // namespace
