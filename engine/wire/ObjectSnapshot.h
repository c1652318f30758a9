// A packet that writes or reads a whole tree of objects with their classes and their
// references to each other, independently of network UIDs: each object gets an index valid
// within the one snapshot, and the first reference to an object carries the object itself
// (class, contents, whether it was registered). Saved games, level data and scenery use it.
// Layout: PACKET_FORMAT.md ("Object snapshots").
//
// A snapshot read from a file is outside input: classes must be object classes with a
// factory (and pass the packet's class filter), nesting is bounded, and any failure only sets
// the packet's error. The objects a failed read created and left without a parent are
// deleted with the snapshot; the caller discards it.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "wire/Packet.h"

class ObjectSnapshot : public Packet {
public:
    // Nesting deeper than this (objects inside objects being read) is refused.
    static constexpr int kMaxDepth = 256;

    // The flags given plus FLAG_SNAPSHOT.
    explicit ObjectSnapshot(uint32_t flags, int32_t capacity = -1);
    ~ObjectSnapshot() override;

    // The snapshot's object references (see doObject).
    bool doPointer2(QovBase*& object) override { return doObject(object); }
    // Writing: index 0 for null; a known object's index alone; a new object's new index,
    // class, contents and registered bit. Reading creates each new object, binds its index
    // before its contents are read, and registers it with the running role under a new UID
    // when it was registered (unless bIgnoreRegisteredBit).
    virtual bool doObject(QovBase*& object);
    // Binds an object that exists on both sides so references to it resolve to it.
    void doKnownObject(QovBase* object);
    // netPostReplicate of every object of the snapshot, then netPostReplicate2 of every one.
    void postLoadAll();

    bool bStateMode = true;
    // A stored snapshot whose objects never enter the network (level files) reads the
    // registered bit and drops it: nothing is post-replicated early or registered.
    bool bIgnoreRegisteredBit = false;
    std::unordered_map<const QovBase*, uint32_t> indexOfObject;
    std::map<uint32_t, QovBase*> objectOfIndex;
    uint32_t nextIndex = 1;

private:
    bool readNewObject(uint32_t index, QovBase*& object);

    std::vector<QovBase*> created_;
    int depth_ = 0;
};
