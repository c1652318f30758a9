// The lockstep audit of one role: the registered objects it created, the values that the
// game's code probes inside code that runs on every peer (spawn positions, the visible area,
// state changes; see LockstepProbe.h), what the root object records at the end of each network
// tick (NetRoot::recordTickAudit: the game's player counters), and for each of them the shared
// random numbers drawn before it, in the order they happened. The server records the tick's end
// when it sends the tick's commands, the client once it has run them: one message each. Peers in lockstep record the same sequence, because
// every peer runs the server's command stream in the server's order; LockstepCheck compares a
// server's and a client's sequence.
//
// A client does not replay what the server did before it joined: it receives the game as one
// snapshot. So the sequence starts at the join on both sides: the server restarts its audit
// with the snapshot when its first client joins (later joiners are not followed), and the
// client restarts its own when it reads that snapshot. The draws count from that moment too.
#pragma once

#include <cstdint>
#include <vector>

#include "base/WString.h"

class QovBase;
class RuntimeClass;

class LockstepAudit {
public:
    struct Entry {
        enum Kind : uint8_t { CREATION = 0, PROBE = 1 };
        Kind kind = CREATION;
        int8_t count = 0;                  // values a probe holds (1 to kMaxValues)
        int32_t uid = 0;                   // the created or probed object; 0: none
        const RuntimeClass* cls = nullptr; // its class; null: none
        const char16_t* what = nullptr;    // a probe's name: a literal, kept by address
        int64_t values[4] = {};            // a probe's values in quanta (kQuantum)
        uint64_t drawsBefore = 0;          // shared draws of the role since the join, before it

        // Same kind, object, class, name (by its text), values and draws.
        bool sameAs(const Entry& other) const;
    };

    // The grain of probed values: 1/64 of a unit (positions are in pixels of the play field).
    // A value is rounded to the nearest quantum; NaN and the infinities get codes of their own.
    static constexpr double kQuantum = 1.0 / 64.0;
    static constexpr int32_t kMaxValues = 4;
    static int64_t quantise(double value);

    // Off until the session (or a test) turns it on; nothing is recorded while off.
    bool bEnabled = false;

    void recordCreation(int32_t uid, const RuntimeClass* cls);
    // `count` values (1 to kMaxValues; more are dropped) for the object (null: none).
    void recordProbe(const char16_t* what, const QovBase* object, const double* values, int32_t count);
    // One shared random draw of the role (counted whether or not the audit is on).
    void countDraw() { ++draws_; }

    // Forgets everything and counts draws from 0: the sequence starts here (the join).
    void restart();
    // Whether the role has restarted its audit for a join, which happens once.
    bool bJoined = false;

    // Entries recorded since the last restart, forgotten ones included.
    uint64_t recorded() const { return first_ + kept_; }
    uint64_t draws() const { return draws_; }
    // The entry at that position of the sequence; null when forgotten or not recorded yet.
    // Valid until the audit next records or forgets an entry.
    const Entry* at(uint64_t index) const {
        if (index < first_ || index >= recorded()) return nullptr;
        return &ring_[(head_ + size_t(index - first_)) & (ring_.size() - 1)];
    }
    // Drops the entries before the position (a check has compared them), keeping the memory of
    // a long game small.
    void forgetBefore(uint64_t index);

    // "creation uid=130 ReplicaThing draws=4" or
    // "probe spawn uid=130 ReplicaThing (12.500, 3.250) draws=4".
    static WString describe(const Entry& entry);

    // The ring's first size, in entries: a wave's start records a few thousand entries in one
    // frame (the largest about 2,100 a role), which then fit in memory written before.
    static constexpr size_t kFirstRing = 4096;

private:
    // The most entries that forgetBefore moves to the ring's start.
    static constexpr size_t kMostMoved = 32;
    void append(const Entry& entry);

    // The entries kept, in a ring whose size is a power of two and only grows: a deque took a
    // block of the heap for every few entries of a wave's start and gave them back once compared.
    std::vector<Entry> ring_;
    size_t head_ = 0;    // ring index of the entry at first_
    size_t kept_ = 0;    // entries kept
    uint64_t first_ = 0; // position of the first entry kept in the sequence
    uint64_t draws_ = 0;
};
