// The server role: creates the game's root object, runs the simulation, and sends every
// client that joins the whole registered state before it takes part in the command stream.
#pragma once

#include "net/NetRole.h"

class Server : public NetRole {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // The host's random hostUID is drawn by the host; maxPeers bounds the clients.
    Server(int32_t gameType, int32_t maxPeers, const WString& gameName, double gameVersion, const WString& playerName,
           double tickInterval);
    ~Server() override;

    // Needs a connection (fatal otherwise). Creates the root object, registers it as UID 1,
    // then runs its start and netPostReplicate, with this role running.
    void start();
    // The initial state to the new peer alone, then the root's server_playerConnected.
    void onConnect(Node* peer) override;
    void onDisconnect(Node* peer) override;

    // The game's root object class; the role owns what it returns.
    virtual NetRoot* createRootObject() = 0;
};
