// Object snapshots: the reference format, trees with references back and across, objects
// known to both sides, registered objects numbered again by the reading role, the two
// post-load passes, stored (persistent) snapshots, and damaged snapshots discarded safely.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FatalTrap.h"
#include "ReplicaGame.h"
#include "net/RoleRunningScope.h"
#include "wire/ObjectSnapshot.h"

namespace {

std::vector<uint8_t> snapshotBytesOf(const Packet& p) { return std::vector<uint8_t>(p.data(), p.data() + p.size()); }

std::unique_ptr<ObjectSnapshot> reading(const std::vector<uint8_t>& bytes, uint32_t flags = 0) {
    auto snapshot = std::make_unique<ObjectSnapshot>(flags, static_cast<int32_t>(bytes.size()));
    snapshot->loadForReading(bytes.data(), static_cast<int32_t>(bytes.size()));
    return snapshot;
}

// A parent with two children that point back at it.
struct Family {
    ReplicaThing* parent = new ReplicaThing();
    ReplicaThing* first = new ReplicaThing();
    ReplicaThing* second = new ReplicaThing();
    Family() {
        parent->value = 7;
        first->value = 11;
        second->value = 13;
        second->weight = 0.125f;
        parent->addChild(first);
        parent->addChild(second);
        first->owner = parent;
        second->owner = parent;
    }
    ~Family() { delete parent; }
};

TEST(ObjectSnapshot, ReferenceFormat) {
    ObjectSnapshot snapshot(0);
    EXPECT_EQ(snapshot.flags, Packet::FLAG_SNAPSHOT);
    QovBase* none = nullptr;
    EXPECT_FALSE(snapshot.doPointer2(none));
    EXPECT_EQ(snapshotBytesOf(snapshot), std::vector<uint8_t>{0x00});

    ReplicaThing known;
    ObjectSnapshot knownTwice(0);
    knownTwice.doKnownObject(&known);
    knownTwice.doKnownObject(&known);
    EXPECT_EQ(snapshotBytesOf(knownTwice), (std::vector<uint8_t>{0x01, 0x00}));

    // The first reference carries the object; a second one is its index alone.
    Family family;
    ObjectSnapshot twice(0);
    QovBase* ref = family.second;
    twice.doObject(ref);
    const int32_t once = twice.size();
    twice.doObject(ref);
    EXPECT_EQ(twice.size(), once + 1);
    EXPECT_EQ(twice.data()[once], 0x01);
}

TEST(ObjectSnapshot, TreeWithReferencesBackAndAcross) {
    Family family;
    ReplicaThing shared;
    family.first->owner = &shared; // known to both sides, referenced from inside the tree
    ObjectSnapshot out(0);
    out.bStateMode = false; // state mode lists registered children only
    out.doKnownObject(&shared);
    QovBase* top = family.parent;
    out.doObject(top);
    EXPECT_EQ(out.indexOfObject.at(family.parent), 2u);
    EXPECT_EQ(out.indexOfObject.at(family.first), 3u);
    EXPECT_EQ(out.indexOfObject.at(family.second), 4u);

    ReplicaThing sharedHere;
    auto in = reading(snapshotBytesOf(out));
    in->bStateMode = false;
    in->doKnownObject(&sharedHere);
    QovBase* read = nullptr;
    ASSERT_TRUE(in->doObject(read));
    ASSERT_FALSE(in->hasError());
    std::unique_ptr<QovBase> owned(read);
    auto* parent = dynamic_cast<ReplicaThing*>(read);
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(parent->countChildren(), 2);
    auto* first = static_cast<ReplicaThing*>(parent->firstChild);
    auto* second = static_cast<ReplicaThing*>(parent->lastChild);
    EXPECT_EQ(parent->value, 7);
    EXPECT_EQ(first->value, 11);
    EXPECT_EQ(second->value, 13);
    EXPECT_EQ(second->weight, 0.125f);
    EXPECT_EQ(first->owner, &sharedHere);
    EXPECT_EQ(second->owner, parent) << "a reference back to an object being read resolves to it";
    EXPECT_EQ(parent->objectUID, -1);
    EXPECT_EQ(parent->postReplicates, 0) << "objects that were not registered are not replicated";
}

TEST(ObjectSnapshot, RegisteredObjectsAreNumberedByTheReadingRole) {
    Family family;
    family.first->objectUID = 50;
    ObjectSnapshot out(0);
    out.bStateMode = false;
    QovBase* top = family.parent;
    out.doObject(top);
    family.first->objectUID = -1;

    ReplicaServer role;
    const RoleRunningScope running(&role);
    const int32_t next = role.nextObjectUID;
    auto in = reading(snapshotBytesOf(out));
    in->bStateMode = false;
    QovBase* read = nullptr;
    ASSERT_TRUE(in->doObject(read));
    auto* first = static_cast<ReplicaThing*>(read->firstChild);
    auto* second = static_cast<ReplicaThing*>(read->lastChild);
    EXPECT_EQ(first->objectUID, next);
    EXPECT_EQ(role.findObject(next), first);
    EXPECT_EQ(second->objectUID, -1);
    EXPECT_EQ(first->postReplicates, 1);
    EXPECT_EQ(first->postReplicates2, 1);

    in->postLoadAll();
    EXPECT_EQ(first->postReplicates, 2);
    EXPECT_EQ(first->postReplicates2, 2);
    EXPECT_EQ(second->postReplicates, 1);
    EXPECT_EQ(static_cast<ReplicaThing*>(read)->postReplicates2, 1);
    role.unregisterTree(read);
    delete read;

    // A snapshot that ignores the bit (level files) neither registers nor post-replicates.
    auto ignoring = reading(snapshotBytesOf(out));
    ignoring->bStateMode = false;
    ignoring->bIgnoreRegisteredBit = true;
    read = nullptr;
    ASSERT_TRUE(ignoring->doObject(read));
    std::unique_ptr<QovBase> owned(read);
    auto* unregistered = static_cast<ReplicaThing*>(read->firstChild);
    EXPECT_EQ(unregistered->objectUID, -1);
    EXPECT_EQ(unregistered->postReplicates, 0);
    EXPECT_EQ(role.nextObjectUID, next + 1);
}

TEST(ObjectSnapshot, StoredSnapshotsCarryPropertiesAndMarkers) {
    Family family;
    family.parent->state = 5;
    ObjectSnapshot out(Packet::FLAG_PERSISTENT);
    out.bStateMode = false;
    QovBase* top = family.parent;
    out.doObject(top);
    const std::vector<uint8_t> bytes = snapshotBytesOf(out);

    auto in = reading(bytes, Packet::FLAG_PERSISTENT);
    in->bStateMode = false;
    QovBase* read = nullptr;
    ASSERT_TRUE(in->doObject(read));
    std::unique_ptr<QovBase> owned(read);
    EXPECT_EQ(read->state, 5);
    ASSERT_EQ(read->countChildren(), 2);
    EXPECT_EQ(static_cast<ReplicaThing*>(read->lastChild)->owner, read);
    EXPECT_EQ(static_cast<ReplicaThing*>(read->lastChild)->weight, 0.125f);

    // The stored-object marker: any other value is a damaged file.
    std::vector<uint8_t> damaged = bytes;
    bool changed = false;
    for (size_t i = 0; i + 3 < damaged.size() && !changed; ++i)
        if (damaged[i] == 0xFB && damaged[i + 1] == 0xFC && damaged[i + 2] == 0xFD && damaged[i + 3] == 0xFE) {
            damaged[i] = 0xFA;
            changed = true;
        }
    ASSERT_TRUE(changed);
    auto bad = reading(damaged, Packet::FLAG_PERSISTENT);
    bad->bStateMode = false;
    QovBase* none = nullptr;
    EXPECT_FALSE(bad->doObject(none));
    EXPECT_TRUE(bad->hasError());
}

TEST(ObjectSnapshot, DamagedSnapshotsAreRefusedAndLeaveNothingBehind) {
    Family family;
    family.first->objectUID = 50;
    ObjectSnapshot out(0);
    QovBase* top = family.parent;
    out.doObject(top);
    family.first->objectUID = -1;
    const std::vector<uint8_t> bytes = snapshotBytesOf(out);

    ReplicaServer role;
    const RoleRunningScope running(&role);
    for (size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        const size_t registered = role.objectMap.size();
        auto in = reading(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(n)));
        QovBase* read = nullptr;
        in->doObject(read);
        EXPECT_TRUE(in->hasError());
        EXPECT_EQ(read, nullptr);
        in.reset(); // deletes what it made, unregistered again
        EXPECT_EQ(role.objectMap.size(), registered);
    }

    // A class that is not an object class, and nesting without end.
    std::vector<uint8_t> callClass = {0x01};
    Packet index(0);
    uint32_t classIndex = static_cast<uint32_t>(ReplicaThingRpcGrow::classRecord.classIndex);
    index.doUInt(classIndex);
    callClass.insert(callClass.end(), index.data(), index.data() + index.size());
    auto wrongClass = reading(callClass);
    QovBase* read = nullptr;
    EXPECT_FALSE(wrongClass->doObject(read));
    EXPECT_TRUE(wrongClass->hasError());

    std::vector<uint8_t> deep;
    Packet nested(0);
    uint32_t thingIndex = static_cast<uint32_t>(ReplicaThing::classRecord.classIndex);
    for (uint32_t i = 1; i <= 2000; ++i) {
        uint8_t hasChildren = 1;
        nested.doUInt(i);
        nested.doUInt(thingIndex);
        nested.doBit(hasChildren, 0);
    }
    auto tooDeep = reading(snapshotBytesOf(nested));
    EXPECT_FALSE(tooDeep->doObject(read));
    EXPECT_TRUE(tooDeep->hasError());
}

} // namespace
