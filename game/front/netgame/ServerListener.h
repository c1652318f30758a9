// The server role that the match-making screen creates: a server that reports refusals to
// the screen's message list, moves the screen's next heartbeat to the master server close
// when a player joins or leaves, hands master-server datagrams that reach the running game
// to the screen, and draws only the debug view (the game on screen is the client's).
#pragma once

#include <cstdint>
#include <functional>

#include "base/WString.h"
#include "net/Server.h"

class ContextNetManager;
class FontQuad;

class ServerListener : public Server {
public:
    // The network tick: every millisecond for games in this process, every 50 ms otherwise.
    static double tickIntervalFor(int32_t gameType);

    // manager may be null (every use of it is then skipped).
    ServerListener(int32_t gameType, int32_t maxPlayers, ContextNetManager* manager, const WString& gameName,
                   double gameVersion, const WString& playerName);
    ~ServerListener() override;

    // With the debug features unlocked and F3 held: the object tree and the role statistics.
    void render() override;
    void onConnect(Node* peer) override;
    void onDisconnect(Node* peer) override;
    void onRefused(const WString& text) override;
    // Datagrams from the master server go to the screen (dropped without one).
    void dispatchInPacket(Packet* datagram) override;
    NetRoot* createRootObject() override;
    // Runs beforeTick, then the server's tick.
    void tick(double time, double dt) override;

    // The game's root object: makeRoot when set (a solo session's maker), else the maker the
    // gameplay installs; until then a bare root, a game with nothing in it, stands in.
    static NetRoot* (*rootMaker)();
    std::function<NetRoot*()> makeRoot;
    // Shows a system message to every player through the game's root; null: none is shown.
    static void (*systemMessage)(NetRoot* root, bool beep, const WString& text);
    // Called at the start of every tick of every server; null: nothing (the program's test
    // autopilot sets it).
    static void (*beforeTick)(Server* server);

    ContextNetManager* manager;
    FontQuad* statisticsFont; // "fontTiny", found when the role is built; not owned
};
