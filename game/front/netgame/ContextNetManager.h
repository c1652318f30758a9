// The screen that sets up and runs one game. By its game type it creates a server and its
// clients in this process, looks for a server on the local network by broadcast (past the
// games that refuse the player; when none has taken him by the end of the wait, the first
// refusal is told and the search stops, otherwise it hosts itself when none answers),
// registers with the master server and waits for a match, or
// plays the recorded game back. Once the roles exist it owns them, ticks them every frame and,
// as soon as its own client is connected, draws the client's view instead of its menu (a
// list of progress lines, a progress bar for the current wait and the buttons Cancel, Try
// again and Start anyway). It ends the game when its client reports a quit reason.
//
// With the network setting [QovNetwork] bRecordGames on, the player's client records the game
// into the crash recording in the user-data folder (NETWORK_FORMAT.md, "Recordings"), which
// the playback game type plays back.
//
// Master-server datagrams (MASTER_FORMAT.md) are outside input: only the configured master
// server's are taken, one per frame while registering or waiting for a match, and only the
// kinds the state expects (MasterInbox). A port that cannot be opened ends the attempt with a
// line in the list, never the program.
#pragma once

#include <cstdint>
#include <memory>

#include "base/WString.h"
#include "net/Node.h"
#include "persistence/ProfileData.h"
#include "screens/ContextMenu.h"
#include "wire/NetAddress.h"

class ClientListener;
class MenuButton;
class MessageViewer;
class NetConnection;
class Packet;
class ProgressBar;
class Renderable;
class ServerListener;
class SoloSession;

class ContextNetManager : public ContextMenu {
public:
    enum State : int32_t {
        REGISTERING = 1,
        WAITING_FOR_MATCH = 2,
        WAITING_FOR_REMOTE = 3,
        REMOTE_HOST_DELAY = 4,
        CREATE_LOCAL_CLIENT = 5,
        WAITING_FOR_LOCAL_CONNECT = 6,
        PLAY = 7,
        STOP = 8,
    };
    static constexpr int32_t kMaxRegistrationAttempts = 3;
    static constexpr double kRegistrationWait = 3.0;
    static constexpr double kMatchWait = 10.0;
    static constexpr double kRemoteClientWait = 5.0;
    static constexpr double kRemoteHostDelay = 3.0;
    static constexpr double kLocalConnectWait = 5.0;
    static constexpr double kInitialHeartbeatInterval = 600.0;

    // Builds the screen and starts the roles for the game type.
    ContextNetManager(int32_t gameType, bool bFriendsGame, bool bDoNotMatch);
    // reset (roles, master connection, UNREGISTER in internet games), then the menu.
    ~ContextNetManager() override;

    // reset, an empty message list, then the set-up of the game type. Try again runs it too.
    void startRoles();
    // Deletes the world map and every role, tells the master server that this registration
    // ends (internet games), closes the master connection and draws a new registrationId.
    void reset();

    // The master-server traffic (nothing is sent while there is no master connection).
    // A hosting heartbeat must not ask for a reply and needs the server (fatal otherwise).
    void sendHeartbeat(bool bReplyRequested, bool bHosting);
    void sendProbe(const NetAddress& peer);
    void sendUnregister();
    static int32_t readMessageType(Packet* packet);
    // A master-server datagram that reached a running role: a MATCH naming this machine as
    // the host makes it probe the new player and report its count again in 5 seconds.
    void onInGameMasterServerPacket(Packet* packet);

    // This machine hosts now, on the endpoint the master server knows. Once only: a screen
    // with a server already ignores it.
    void startAnyway();
    // The current wait ran out.
    void tickSearching();

    void onActivate(bool first) override;
    void onDeactivate(bool popped) override;
    void tickContents(double time, double dt) override;
    void renderContents() override;
    void onStateChange() override;

    // For the roles: a master-server datagram (by its source) goes to the manager's
    // onInGameMasterServerPacket, or nowhere without a manager; true when it was one.
    static bool divertMasterDatagram(ContextNetManager* manager, Packet* datagram);
    // "%s failure: %s" with SERVER or CLIENT in the message list.
    void reportRoleFailure(bool fromServer, const WString& text);
    // The master server as the player names it in the user configuration ([ContextNetManager]
    // masterServer: "name:port", "a.b.c.d:port", or a name or address alone for the master
    // server's own port 23017); while that is empty, or when it does not resolve (a warning in
    // the log), the address the network test stored. A name is looked up on each call. The
    // stored record is never changed.
    static NetAddress masterServerAddress();
    // The address the network test stored in the settings record (0.0.0.0 port 0: none).
    static NetAddress storedMasterServerAddress();
    // The secret a player's client proves him with when he joins a network game (it is never
    // sent; PlayerProof.h): his profile's key, mixed with his place on his machine (the second
    // local player plays under the same profile and is a player of his own).
    static PlayerSecret playerSecretOf(const ProfileData::PlayerKey& key, bool secondLocalPlayer);

    // The screens of the front end this one shows, installed by the program's wiring; while none
    // is installed, the high-score screen is not shown and the matched player's place is not
    // drawn on a map. The map maker gets the place as a unit vector.
    static Context* (*highscoresMaker)();
    static Renderable* (*worldMapMaker)(const float location[3]);
    // Where LAN games look for a server and host: 23016; tests use ports of their own.
    static uint16_t lanPort;
    static uint32_t lanBroadcastAddress;
    // Called at the end of every frame of every screen, after the roles have ticked; null:
    // nothing (the program's test switch for lockstep audits sets it).
    static void (*afterRolesTick)(ContextNetManager& manager);

    MessageViewer* messageViewer = nullptr;
    uint32_t registrationId = 0;
    int32_t gameType;
    bool bFriendsGame;
    bool bDoNotMatch;
    double countdown = 0.0;
    double countdownTotal = 0.0;
    int32_t attempts = 0;
    double heartbeatInterval = kInitialHeartbeatInterval;
    double nextHeartbeatTime = 0.0;
    NetConnection* masterConnection = nullptr;
    // The master server of the current internet attempt (masterServerAddress when it started).
    NetAddress masterServer;
    // Games on this machine run in a solo session, which owns their roles; the pointers below
    // then point into it.
    std::unique_ptr<SoloSession> session;
    ServerListener* server = nullptr;
    ClientListener* client = nullptr;
    ClientListener* secondClient = nullptr;
    NetAddress peerAddress;
    bool bHostHere = false;
    // The wait for the local client's join was given its one more time (a search's game that
    // had taken the player and was still sending its game when the first wait ran out).
    bool bJoinWaitExtended = false;
    // The roles start once the drawing warm-up is over (see the constructor).
    bool rolesAwaitDrawing = false;
    Renderable* worldMap = nullptr;
    ProgressBar* progressBar = nullptr;
    MenuButton* cancelButton = nullptr;
    MenuButton* tryAgainButton = nullptr;
    MenuButton* startAnywayButton = nullptr;

private:
    static bool drawingWarmingUp();
    // A game on this machine (GAME_LOCAL, or GAME_LOCAL2 with a second local client): a solo
    // session at the engine's screen and frame pace, with the screen's roles.
    void startLocalGame();
    ServerListener* newServer(int32_t maxPlayers);
    // A client under the current profile's name; in a network game it carries the player's
    // secret (playerSecretOf), the second local player's of his own.
    ClientListener* newClient(bool secondLocalPlayer = false);
    // The player's client records its game into the crash recording when the network
    // settings ask for it (the second client of a game on this machine never does).
    void recordIfAsked();
    // A connection, or null after a line in the message list and the STOP state. For the port
    // of a game hosted here (hostsGame), a port that another socket holds is said in words:
    // another game is hosted on this computer already (the failed step stays in the log).
    NetConnection* openConnection(const NetAddress& local, bool hostsGame = false);
    // One datagram from the master connection in states 1 and 2.
    void readMasterDatagram();
    void setButtonShown(MenuButton* button, bool shown);
    static WString text(int32_t id);
};
