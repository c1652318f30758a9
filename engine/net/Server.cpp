// The server role's start and the joining of clients.
#include "net/Server.h"

#include "base/Fatal.h"
#include "base/Log.h"
#include "net/NetRoot.h"
#include "net/RoleRunningScope.h"

QOV_RUNTIME_CLASS(Server, NetRole, nullptr)

Server::Server(int32_t gameType, int32_t maxPeers, const WString& gameName, double gameVersion,
               const WString& playerName, double tickInterval)
    : NetRole(gameType, true, gameName, gameVersion, playerName, tickInterval) {
    maxNodes = maxPeers;
}

Server::~Server() {
    bStopping = true;
    QOV_LOG(u"SERVER stop");
}

void Server::start() {
    // clang-format off
    QOV_ASSERT(connection!=NULL);
    // clang-format on
    const RoleRunningScope running(this);
    NetRoot* newRoot = createRootObject();
    registerObject(newRoot, 1);
    newRoot->start();
    newRoot->netPostReplicate();
}

void Server::onConnect(Node* peer) {
    // The audit follows the first client: its sequence starts with the snapshot it receives.
    if (audit.bEnabled && !audit.bJoined) restartAuditWithSnapshot();
    Packet initial(Packet::FLAG_COMMANDS, -1);
    sendAllObjects(&initial);
    sendToPeer(initial, peer);
    QOV_LOG(u"Sending initial client state: %d bytes", initial.size());
    if (root) root->server_playerConnected(peer);
}

void Server::onDisconnect(Node* peer) {
    if (root && !bStopping) root->server_playerDisconnected(peer);
}
