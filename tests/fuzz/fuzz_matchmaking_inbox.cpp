// Feeds arbitrary datagrams to the match-making screen's reader of master-server datagrams,
// in each state and in a running game: nothing may crash, read out of bounds, end the program
// or leak, a state may only take the kinds it expects, a taken interval stays in its bounds
// and a taken MATCH never names a peer a probe must not go to. The first byte chooses the
// screen's state and whether the datagram comes from the master server.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "net/MasterMessage.h"
#include "netgame/MasterInbox.h"
#include "wire/Packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const NetAddress master(0x7F000001, 23017);
    const int32_t state = data[0] & 7;
    const bool fromMaster = (data[0] & 8) == 0;
    Packet in(0, 0);
    in.loadForReading(data + 1, static_cast<int32_t>(size - 1));
    in.address = fromMaster ? master : NetAddress(0x7F000001, 23018);

    const MasterInbox::Reply reply = MasterInbox::readWhileSearching(in, master, state);
    switch (reply.kind) {
    case MasterInbox::IGNORED:
        break;
    case MasterInbox::MASTER_ERROR:
        if (state != 1 || !fromMaster) std::abort();
        break;
    case MasterInbox::REGISTERED:
        if (state != 1 || !fromMaster || !std::isfinite(reply.heartbeatInterval) ||
            reply.heartbeatInterval < MasterInbox::kMinimumInterval ||
            reply.heartbeatInterval > MasterInbox::kMaximumInterval)
            std::abort();
        break;
    case MasterInbox::MATCH:
        if (state != 2 || !fromMaster || !MasterMessage::isUsablePeer(reply.peer)) std::abort();
        break;
    }

    Packet inGame(0, 0);
    inGame.loadForReading(data + 1, static_cast<int32_t>(size - 1));
    const MasterInbox::Reply running = MasterInbox::readInGame(inGame);
    if (running.kind != MasterInbox::IGNORED && running.kind != MasterInbox::MATCH) std::abort();
    if (running.kind == MasterInbox::MATCH && running.bHostHere && !MasterMessage::isUsablePeer(running.peer))
        std::abort();
    return 0;
}
