#include "netgame/MasterInbox.h"

#include <cmath>

#include "net/MasterMessage.h"
#include "wire/Packet.h"

MasterInbox::Reply MasterInbox::readWhileSearching(Packet& datagram, const NetAddress& masterServer,
                                                   int32_t screenState) {
    Reply reply;
    if (screenState != 1 && screenState != 2) return reply;
    MasterMessage message;
    if (!message.readFromMaster(datagram, masterServer)) return reply;
    if (screenState == 1 && message.type == MasterMessage::MASTER_ERROR) {
        reply.kind = MASTER_ERROR;
        reply.errorText = message.errorText;
    } else if (screenState == 1 && message.type == MasterMessage::REGISTERED) {
        reply.kind = REGISTERED;
        const double interval = message.heartbeatInterval;
        reply.heartbeatInterval = std::isfinite(interval)
                                      ? std::fmin(std::fmax(interval, kMinimumInterval), kMaximumInterval)
                                      : kMaximumInterval;
    } else if (screenState == 2 && message.type == MasterMessage::MATCH) {
        reply.kind = MATCH;
        reply.bHostHere = message.bHostHere;
        reply.peer = message.peer;
        for (int i = 0; i < 3; ++i) reply.location[i] = message.peerLocation[i];
    }
    return reply;
}

MasterInbox::Reply MasterInbox::readInGame(Packet& datagram) {
    Reply reply;
    if (MasterMessage::readMessageType(datagram) != MasterMessage::MATCH || datagram.hasError()) return reply;
    bool bHostHere = false;
    datagram.doBool(bHostHere);
    if (datagram.hasError()) return reply;
    if (bHostHere) {
        NetAddress peer;
        datagram.doAddress(peer);
        if (datagram.hasError() || !MasterMessage::isUsablePeer(peer)) return reply;
        reply.peer = peer;
    }
    reply.kind = MATCH;
    reply.bHostHere = bHostHere;
    return reply;
}
