// Compares a server's and a client's lockstep audits (LockstepAudit.h) while the game runs:
// each call compares the entries that both sides have recorded since the last one, so a drift
// is caught in the frame where it starts, and the compared entries are forgotten but for a few
// neighbours. The first difference is kept as data: its position, the entries of each side
// around it, and a text naming the objects. A client runs behind its server, so an entry that
// only one side has counts only at the end (finish), once the client has received everything.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/WString.h"
#include "net/LockstepAudit.h"

struct LockstepDifference {
    enum Kind : uint8_t {
        ENTRY = 0,          // the sides recorded different entries at `index`
        ONLY_ON_SERVER = 1, // the server recorded an entry at `index` that the client never did
        ONLY_ON_CLIENT = 2, // the other way round
        DRAWS = 3,          // the same entries, but a different number of shared draws in all
        OBJECTS = 4,        // at the end, the sides hold different numbers of registered objects of a class
    };
    struct Neighbour {
        uint64_t index;
        LockstepAudit::Entry entry;
    };

    Kind kind = ENTRY;
    uint64_t index = 0;
    // Each side's entries from a few before `index` to a few after it, as far as recorded.
    std::vector<Neighbour> server;
    std::vector<Neighbour> client;
    // The draw totals (kind DRAWS).
    uint64_t serverDraws = 0;
    uint64_t clientDraws = 0;
    // The classes whose counts differ, "Name server N, client M" each (kind OBJECTS).
    WString objects;

    // One line naming what differs and the object (class and UID) on each side, e.g.
    // "entry 12: server creation uid=140 Ghost draws=3, client creation uid=140 Thing draws=3".
    WString summary() const;
    // The summary, then each side's neighbours, one line each, the differing one marked ">".
    WString describe() const;
};

class LockstepCheck {
public:
    static constexpr uint64_t kNeighbours = 3;

    // Compares what both audits hold beyond what was compared before; true while no
    // difference is known. Does nothing until both sides have joined (LockstepAudit::bJoined).
    // Once a difference is found, later calls only complete its neighbours.
    bool compare(LockstepAudit& server, LockstepAudit& client);
    // The last comparison, when the client has taken in everything the server sent: also an
    // entry that only one side has, then the totals of shared draws. True when all agree.
    bool finish(LockstepAudit& server, LockstepAudit& client);

    // The registered objects per class name on each side, once the client has taken in
    // everything: an object that one side keeps and the other deleted is a leak that the
    // entries never show. True when every class has the same count on both sides.
    bool finishObjects(const std::map<WString, int32_t>& server, const std::map<WString, int32_t>& client);

    // The first difference, or null.
    const LockstepDifference* difference() const { return difference_ ? &*difference_ : nullptr; }
    // Entries compared equal so far.
    uint64_t compared() const { return next_; }

private:
    void found(LockstepDifference::Kind kind, uint64_t index, const LockstepAudit& server,
               const LockstepAudit& client);
    void collectNeighbours(const LockstepAudit& server, const LockstepAudit& client);

    uint64_t next_ = 0;
    std::optional<LockstepDifference> difference_;
};
