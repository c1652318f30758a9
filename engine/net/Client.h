// A client role: asks its server to connect until it is accepted, mirrors the server's
// objects from the initial state and the commands that follow, and ends the game when the
// server goes away. It takes messages only from its server.
#pragma once

#include "net/NetRole.h"

class Client : public NetRole {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    Client(int32_t gameType, const WString& gameName, double gameVersion, const WString& playerName,
           double tickInterval);
    ~Client() override;

    // Needs a connection (fatal otherwise); remembers the server's address.
    void start(const NetAddress& address);
    // The role's tick, then a connection request once a second of `time` (the owner's clock)
    // until accepted or refused (a search: until a game takes it; at once again after a game
    // refused a join it had accepted; never while
    // playing back a recording), then the emergency exit (quitReason 7) when its key combination
    // (Ctrl+Alt+X) went down.
    void tick(double time, double dt) override;
    // The server refused this client: it quits with the refusal's words (QUIT_JOIN_REFUSED).
    // A search is not ended by a refusal: it asks the other games on (see NetHost.h).
    void onRefused(const WString& text) override;
    // The owner's wait for a search has run out with no game joined: when some game refused
    // the search, the client quits with the first refusal's words (QUIT_JOIN_REFUSED) and
    // asks no more; true then. False (and nothing changes) when no game refused it or the
    // client has quit already.
    bool endSearch();
    void onConnect(Node* peer) override;
    void onDisconnect(Node* peer) override;
    // Only from the server's node (from the recording while playing one back). The first
    // message is the initial state: read whole first (every object it names has its state, each
    // in range), then taken: each object's netPostReplicate in the order of the states, then every
    // registered object's netPostReplicate2 once. A state refused anywhere is never taken. A
    // refused message ends the connection, and with it the game (bGameRefused): nothing of it
    // runs from then on, and no message after it is taken.
    void handleMessage(Packet* message) override;

    // The engine installs the test of the emergency key combination; null: never pressed.
    using EmergencyKeySource = bool (*)();
    static void setEmergencyKeySource(EmergencyKeySource source);

    double nextConnectTime = 0.0;
    bool bFirstMessage = true;

private:
    void applyInitialState(Packet* message);
};
