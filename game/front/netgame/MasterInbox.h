// What the match-making screen takes from one datagram on its master-server endpoint, read
// apart from the screen so that every datagram a hostile sender can make is checked the same
// way in tests and under the fuzzer. Datagrams are outside input: anything that is not a
// whole message of a kind the screen expects in its state is ignored.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "wire/NetAddress.h"

class Packet;

class MasterInbox {
public:
    enum Kind : int32_t { IGNORED, MASTER_ERROR, REGISTERED, MATCH };

    // The heartbeat interval a REGISTERED may set, in seconds: a shorter one would flood the
    // master server, a longer one (or a value that is no number) would silence the game.
    static constexpr double kMinimumInterval = 1.0;
    static constexpr double kMaximumInterval = 600.0;

    struct Reply {
        Kind kind = IGNORED;
        WString errorText;              // MASTER_ERROR
        double heartbeatInterval = 0.0; // REGISTERED, within the bounds above
        bool bHostHere = false;         // MATCH
        NetAddress peer;                // MATCH: never 0.0.0.0, port 0, broadcast or multicast
        float location[3] = {0.0f, 0.0f, 0.0f};
    };

    // While the screen registers (state 1) it takes MASTER_ERROR and REGISTERED, while it
    // waits for a match (state 2) MATCH; in any other state nothing. Only datagrams whose
    // source is the master server count.
    static Reply readWhileSearching(Packet& datagram, const NetAddress& masterServer, int32_t screenState);
    // A master-server datagram that reached a running game: only MATCH counts. Its host bit
    // is read; the peer only when the bit is set (the location never), and then it must be
    // usable. A MATCH telling this machine not to host comes back with bHostHere false.
    static Reply readInGame(Packet& datagram);
};
