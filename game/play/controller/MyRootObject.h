// The root object of a game (UID 1 of every role): it creates the game controller and the
// players' records on the server, keeps the player list (its PlayerInfo children, in order),
// the in-game overlay and the system message lines, and gives the world classes their game.
#pragma once

#include <cstdint>
#include <vector>

#include "base/WString.h"
#include "net/NetRoot.h"
#include "net/Node.h"
#include "object/ObjectRef.h"
#include "object/RpcCall.h"
#include "world/GameView.h"

class Context;
class GameController;
class MessageViewer;
class PlayerInfo;

class MyRootObject : public NetRoot, public GameViewHolder {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // startWave (0 to 119) makes the game start there instead of at the profile's planet;
    // -1 keeps the profile's (the test and solo sessions' start at a wave).
    explicit MyRootObject(int32_t startWave = -1) : startWave(startWave) {}
    // The chat box goes with the root; an open overlay is a registered object the role ends.
    ~MyRootObject() override;

    // The running role's root when it is a game's (null without a role or with another root).
    static MyRootObject* running();
    // The key codes that open or close the in-game menu: Escape (also the touch pause button)
    // and each controller's in-game menu button as configured (0 or less: none).
    static constexpr int32_t kEscapeKey = 1;
    static int32_t inGameMenuButton(int set);
    static bool isInGameMenuKey(int32_t code);

    GameView* gameView() override;

    // gameController and contextOverlay by reference.
    void netSerializeRootState(Packet* packet) override;
    // The children (player records, the controller); while an overlay is open the game
    // screen stands still and, where the game is shown, the overlay ticks instead.
    void tick(double time, double dt) override;
    // The game (also while it stands still under an overlay, never under a screen wipe that is
    // closed and stays closed), then, where the game is shown, the overlay and the chat box over
    // it.
    void render() override;
    // Whether the game is drawn under the screen stack's wipe as it stands: not while the wipe is
    // closed and stays closed (a story's scene holding it closed, the end of a fade-out).
    static bool gameShowsThroughWipe();

    // Server: the controller (registered, constructed with the server's play field, hung
    // under the root), the dummy player record, then a saved game continued in a local game.
    void start() override;
    // Server: the player's place (placeFor) becomes his, with a ship where it has none; every
    // side hears that the player joined. A player who comes back shows the name he showed
    // before where no other player bears it now (the server names peers by their order).
    void server_playerConnected(Node* peer) override;
    // The leaving player's record gets the dummy id back, is kept for him (PlayerInfo::leftOrder) and its
    // ship leaves the game; a pause of that player ends. Every side hears that the player left.
    void server_playerDisconnected(Node* peer) override;
    // Server: the record a joining player with that key (the one he proved himself with in
    // this game, his node's PlayerToken) takes. A
    // player's record is his: one who comes back gets the record he left, with its counters,
    // known by his key alone (something of his own that no other peer is sent; never his name,
    // which others may share or be given); a newcomer, whatever his name, and a player without
    // a key never take over another's counters: he gets the record no player has held yet (the
    // one made with the game, with what a continued solo game's save gave it), else a new
    // record, as a player who joined at the game's start would. With every one of `places`
    // taken by a record, the place of the left record that holds least goes to the new record
    // (one without points before one with points, among equals the player who left first),
    // without its counters.
    PlayerInfo* placeFor(const PlayerToken& token, int32_t places);
    // Each player record's counters (score, lives, food, missiles) as a "counters" entry of the
    // audit at every network tick's end: a counter that one side alone changes (a point refused
    // on the server only) breaks lockstep in the tick where it happens.
    void recordTickAudit(LockstepAudit& audit) override;

    // The lowest player number no record uses.
    int32_t getAvailablePlayerID();
    // Records of players (dummy records do not count).
    int32_t countPlayers();
    // The record the running client serves (null on the server or when none).
    PlayerInfo* findLocalPlayerInfo();
    // The only player of a local game (fatal unless the game is local; null when a second peer
    // has joined it and there are two players).
    PlayerInfo* findSoloPlayerInfo();
    // The records in list order, dummy records left out unless asked for.
    std::vector<PlayerInfo*> players(bool includeDummies = false);
    // Whether there are players and every one of them is out of lives (dummy records are
    // nobody's: they never keep a game from being lost).
    bool allPlayersOut();

    // A line of the in-game message list on every client ("messageBeep" with beep).
    void addSystemMessage(bool beep, const WString& text);
    void local_addSystemMessage(bool beep, const WString& text);
    // The in-game overlay shown on every side (null closes the current one).
    void setContextOverlay(QovBase* overlay);
    void local_setContextOverlay(QovBase* overlay);
    // A client asks the server to close the overlay with that UID.
    void requestCloseOverlay(uint32_t objectId);
    void local_requestCloseOverlay(uint32_t objectId);
    // Server: a player hit the in-game menu key (Escape, the touch pause button or a
    // controller's menu button): the game pauses for everyone unless an overlay is open. The
    // pause ends by itself when that player leaves the game.
    void server_onMenuKey(const PlayerInfo* player = nullptr);

    int32_t startWave;
    ObjectRef<GameController> gameController; // named by the server's state
    ObjectRef<QovBase> contextOverlay; // named by the server's call
    Context* chatEntry = nullptr; // the chat entry screen of network games, while it is open
    // The newest lines only: the message list shows nine lines, and each message takes one
    // line at least.
    static constexpr size_t kMaxSystemMessages = 9;
    std::vector<WString> systemMessages;
    // Server: the session's test switch that keeps the ships from taking damage (unattended
    // test runs only; nothing in a configuration sets it).
    bool bInvincibleShips = false;

    // Server: the player whose menu key opened the overlay that is open (the dummy id: none).
    uint32_t pausedBy() const { return pausedBy_; }

private:
    bool bOverlayClosedThisFrame_ = false;
    uint32_t pausedBy_ = 0xFEFDFCFBu;
    // Where the game is shown: the system messages on screen (made with the first one).
    MessageViewer* messageList_ = nullptr;
    // Server: what the players are told about the game's start (each damaged saved game that
    // could not be continued), once one has joined and the first wave is on the screen, one
    // after the other, and how long the one shown has left.
    std::vector<WString> savegameNotices_;
    double savegameNoticeWait_ = 0.0;
    // Server: the players who have left this game so far (the order of their records).
    uint32_t leaves_ = 0;
};

QOV_DECLARE_RPC(MyRootObjectRpcAddSystemMessage, &MyRootObject::local_addSystemMessage, RPC::CLIENTS_ONLY);
QOV_DECLARE_RPC(MyRootObjectRpcSetContextOverlay, &MyRootObject::local_setContextOverlay, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(MyRootObjectRpcRequestCloseOverlay, &MyRootObject::local_requestCloseOverlay, RPC::CLIENT_REQUEST);
