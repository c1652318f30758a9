// A client role that the match-making screen creates: a client with its own small message
// list of connection notices (an overlay it ticks and draws over the game), which reports
// refusals to the screen's list as well, hands master-server datagrams that reach the running
// game to the screen and draws the role statistics over the game.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "math/V3.h"
#include "net/Client.h"

class Context;
class ContextNetManager;
class FontQuad;
class MessageViewer;

class ClientListener : public Client {
public:
    // manager may be null (every use of it is then skipped).
    ClientListener(int32_t gameType, ContextNetManager* manager, const WString& gameName, double gameVersion,
                   const WString& playerName);
    // The overlay and its message list, then the client.
    ~ClientListener() override;

    // The client, then the overlay.
    void tick(double time, double dt) override;
    // Nothing while F2 is held with the debug features unlocked; otherwise the game, and for
    // the first client the statistics and the message list.
    void render() override;
    // Also starts the recording (when one is asked for): the server has accepted this client,
    // so its host identifier and shared random state are those its game starts from.
    void onConnect(Node* peer) override;
    void onDisconnect(Node* peer) override;
    // The game's notices join the connection's in messageViewer.
    bool showNotice(const WString& text) override;
    // Datagrams from the master server go to the screen (dropped without one).
    void dispatchInPacket(Packet* datagram) override;

    MessageViewer* messageViewer = nullptr; // a child of overlay
    V3 statisticsPosition;
    FontQuad* statisticsFont; // "fontTiny", found when the role is built; not owned
    ContextNetManager* manager;
    Context* overlay = nullptr; // owned
    // Where this client records its game once its server has accepted it; empty: nowhere.
    WString recordingPath;
};
