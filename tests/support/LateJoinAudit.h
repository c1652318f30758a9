// The lockstep audits of clients that join a running game late. The session compares its first
// client's audit with the server's; a later joiner starts from a snapshot of the game, so its
// audit is followed here, against the server's records from the moment the server sent that
// snapshot: the joiner's sequence is the snapshot's objects in ascending UID order, then every
// entry the server recorded after it (the same the first client records), its shared draws
// counted from the join. So a value that a side's own computation reads, and that the join's
// state leaves out, shows as the first entry where the joiner goes its own way.
//
// Use: the PlayServer's beforeJoin calls serverJoins, the session's audit sink calls take, the
// test calls compare after each frame and finish once the joiner has taken in everything.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "net/LockstepAudit.h"

class Client;
class NetRole;
class RuntimeClass;

class LateJoinAudit {
public:
    // The server is about to send the peer of that UID its snapshot.
    void serverJoins(const NetRole& server, uint32_t peerUid);
    // The session's audit sink: the server's entries ('S') in order; the client's are not needed.
    void take(char side, const LockstepAudit::Entry& entry);
    // Compares what the joiner has recorded since the last call with the server's records;
    // true while no difference is known (and before the joiner has its snapshot; false for a
    // client that joined unfollowed).
    bool compare(Client& joiner);
    // The last comparison, once the joiner has taken in all the server sent: it recorded all
    // the server did since the join, with as many shared draws, and holds as many registered
    // objects of each class. The joiner is followed no longer.
    bool finish(Client& joiner, const NetRole& server);
    // The first difference of that joiner, in words (empty: none).
    std::string difference(const Client& joiner) const;
    // The joiner's entries compared equal so far, the snapshot's included.
    uint64_t compared(const Client& joiner) const;

private:
    struct Follow {
        uint32_t uid = 0;
        bool bActive = true;
        uint64_t serverFrom = 0;  // the server's first entry after the snapshot
        uint64_t serverDraws = 0; // the server's shared draws at the join
        std::vector<std::pair<int32_t, const RuntimeClass*>> snapshot;
        uint64_t next = 0; // the joiner's next entry to compare
        std::string difference;
    };
    Follow* find(uint32_t uid);
    const Follow* find(uint32_t uid) const;
    bool fail(Follow& follow, std::string text);
    void trim();

    std::vector<Follow> follows_;
    // The server's entries from the earliest join still followed; tailFirst_ is the server's
    // index of the first one, taken_ the entries the sink has passed.
    std::deque<LockstepAudit::Entry> tail_;
    uint64_t tailFirst_ = 0;
    uint64_t taken_ = 0;
};
