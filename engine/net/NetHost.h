// One endpoint of the game's network, the base of the network roles: it runs the connection
// handshake that creates and removes peers (Node), cuts outgoing messages into checksummed,
// sequenced datagrams of at most 512 message bytes, and turns incoming datagrams back into
// whole messages in order, handed to handleMessage once per tick. Wire layouts:
// NETWORK_FORMAT.md.
//
// Datagrams are outside input. A short, unknown or malformed datagram is dropped without
// effect; a peer that passes a bound of its node, or whose message its handler finds
// malformed, is disconnected; nothing a datagram says can end the program. Peers are known by
// identifier, address and port together, and ACCEPT and REFUSE are taken only from the
// address the connection request went to (any server on its port when it was a broadcast),
// REFUSE by a client only until its server has sent it a datagram; a server takes REFUSE only
// from a peer it accepted that has not joined yet.
//
// A client's request to the broadcast address is a search: every game on the port may answer
// it. A refusal does not end a search: the host that refused is remembered (its ACCEPT is not
// taken any more, a repeated REFUSE of it is not heard again), the first refusal's words are
// kept, and the client asks the others again; a join that a host refuses after accepting is
// left (its node goes with bSearchRefused set) and the search goes on. The owner ends the
// search when its wait is over (searchRefused, firstSearchRefusal). A join to one named
// server ends at its refusal (onRefused).
//
// A connection request's source may be forged. A server answers it with ACCEPT (again for a
// repeated request while the peer has not joined), also when it is full: who asks is known
// only from his proof, so a full game decides at the join whether he is a player of it
// already or a stranger for whom there is no place. It sends the peer nothing else until its
// first datagram proves that it reads what goes to its address and its first message has
// arrived whole: only then does the peer join (onConnect, its place counted in countNodes and
// isFull, its name made unique). So a
// forged request gets a third party one small datagram and holds no player's place; peers
// that have not answered are kept apart, at most kMaxUnansweredNodes of them (a new request
// pushes out the oldest), forgotten after nodeTimeout of silence without a notice, and the
// role never hears of them. Log lines that outside datagrams cause are limited to
// kMaxOutsideLinesPerSecond, and refusal texts reach the role with their control characters
// escaped.
//
// A player proves who he is only to the server that accepted him, and only for its game
// (PlayerProof.h): the join request, which a search broadcasts, carries nothing of him; the
// ACCEPT carries the game's number and a fresh challenge; his client's first message answers
// it with his public key of this game and a signature. The peer joins once that first
// message has arrived whole, known by that key (kept on its node for the role, sent to
// nobody); a client that sends no proof joins as a newcomer, and a proof that does not verify
// is refused. A proven player whose earlier connection is still heard from (within
// kLiveSilence) is refused in words (he is in the game already) and the first keeps his
// place; one whose connection went silent is that player again, whose program went before
// the server noticed: the old connection is closed first, also when it held the last place,
// so that its player has left and can be given back his own. The host's own player (the
// key of setOwnPlayer) is in the game from its start: a join with his key from anywhere but
// the host's own client is refused, and his client is never put out.
//
// A peer is dropped after nodeTimeout (5 s) of silence, but of each pause between two services
// of this host at most kCountedServiceGap (1 s) counts. A plain time-out, every second since
// the peer's last datagram, is wrong when this host itself stalls: after a pause of 5 s or more
// of its own (a long level load, a screenshot, a sanitized build under load) it would drop every
// peer, however much they were talking meanwhile. That fault is mended deliberately; a host
// serviced every frame still drops a peer that is really silent 5 s after its last datagram,
// and one that stalls again and again drops it too, one second of each stall at a time.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "base/WString.h"
#include "net/Node.h"
#include "object/QovBase.h"
#include "wire/NetAddress.h"
#include "wire/Packet.h"

class NetConnection;

class NetHost : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    enum GameType : int32_t { GAME_LOCAL = 0, GAME_LOCAL2 = 1, GAME_LAN = 2, GAME_INTERNET = 3, GAME_PLAYBACK = 4 };
    enum MessageType : uint32_t { MSG_CONNECT = 0, MSG_ACCEPT = 1, MSG_REFUSE = 2, MSG_DISCONNECT = 3 };
    // Opens a client's first message when it is the player's proof (then its public key and
    // signature follow, kProofBytes in all).
    static constexpr uint32_t kProofMarker = 0xFEFDFCFA;
    static constexpr int32_t kProofBytes = 4 + 32 + 64;
    // A joined peer heard from within this many seconds is alive: a join of the same player
    // is refused rather than put it out. Clients send at every network tick (20 a second in
    // network games), so only a program that has gone (or a link that has failed) is silent
    // this long.
    static constexpr double kLiveSilence = 1.5;
    // Why a DISCONNECT notice ends the connection, when the sender says: a word after its
    // identifier. A receiver takes a word it does not know as no reason.
    enum DisconnectReason : uint32_t {
        DISCONNECT_UNSPECIFIED = 0,
        // The server's network tick made more objects than a client takes in one message.
        DISCONNECT_TICK_TOO_LARGE = 1,
        // The game is over: its server ends (the game's last message may still be on its way,
        // or lost with the server).
        DISCONNECT_GAME_OVER = 2,
    };

    // Opens every connection-level datagram; never a host or node identifier.
    static constexpr uint32_t kConnectionMarker = 0xFEFDFCFB;
    static constexpr int32_t kMaxFragmentBytes = 512;
    static constexpr int32_t kMaxNameLength = 32;
    static constexpr int32_t kMaxNameSuffix = 15;
    static constexpr size_t kMaxReadyMessages = 65536;
    // Peers accepted that have not answered yet: more than a game's players asking at once.
    static constexpr int32_t kMaxUnansweredNodes = 64;
    // Log lines caused by what others send (connection attempts, notices, damaged records):
    // enough for every genuine event, too few for a flood to fill the disk.
    static constexpr int32_t kMaxOutsideLinesPerSecond = 20;
    // A compatible game's name contains this; older versions than kMinimumVersionText are refused.
    static constexpr const char16_t* kGameNameTag = u"Rax";
    static constexpr const char16_t* kMinimumVersionText = u"5.03";
    static constexpr double kMinimumVersion = 5.03;
    static constexpr double kVersionTolerance = 0.001;

    // A server draws its random hostUID here; a client takes its one from ACCEPT.
    NetHost(int32_t gameType, bool isServer, const WString& gameName, double gameVersion, const WString& playerName);
    // Removes every node with a DISCONNECT notice, then deletes an owned connection.
    ~NetHost() override;

    // --- Operations for the roles ---
    // A peer has joined (its first message answered the ACCEPT), and has left or is dropped;
    // never called for a peer that did not answer.
    virtual void onConnect(Node* node);
    virtual void onDisconnect(Node* node);
    // One complete message, positioned for reading; its `peer` is the sending node. A handler
    // that leaves the message's error set has found it malformed: the node is disconnected.
    virtual void handleMessage(Packet* message);
    virtual void onRefused(const WString& text);
    // Sends what is pending now; called before a peer joins.
    virtual void flushCommands();
    // Routes one received datagram to the handshake or to a node.
    virtual void dispatchInPacket(Packet* datagram);

    // The per-tick pump: every received datagram, then every complete message, then nodes
    // that failed a bound or stayed silent for nodeTimeout are removed.
    void service();
    void sendToPeer(Packet& message, Node* node);
    void sendToAll(Packet& message);
    // Also remembers the address as the only one whose ACCEPT or REFUSE counts; a request to
    // another address than the last one starts a new search (what refused the last is forgotten).
    void sendConnect(const NetAddress& address);
    void sendAccept(Node* node);
    void sendRefuse(const NetAddress& address, const WString& text);
    // The reason (DisconnectReason) follows the identifier when there is one.
    void sendDisconnect(Node* node, uint32_t reason = DISCONNECT_UNSPECIFIED);

    // A node of the datagram's source with the name made unique among the joined peers.
    Node* createNode(const Packet& datagram, const WString& name);
    void removeNode(Node* node, bool notify, uint32_t reason = DISCONNECT_UNSPECIFIED);
    // Every node, each told with a DISCONNECT notice of that reason.
    void removeAllNodes(uint32_t reason = DISCONNECT_UNSPECIFIED);
    // Server: the host's own player is the one of that secret: he is in the game from its start.
    void setOwnPlayer(const PlayerSecret& secret);
    // Identifier, IPv4 address and port; a null address compares the identifier alone.
    Node* findNode(uint32_t uid, const NetAddress* address);
    Node* findNodeByAddress(const NetAddress& address);
    Node* findNodeByUID(uint32_t uid);
    // The joined peers (one while a recording plays); peers that have not answered are not counted.
    int32_t countNodes() const;
    bool isFull() const;
    bool isNameInUse(const WString& name) const;
    // Client: the last request went to a broadcast address (a search for a game).
    bool isSearching() const;
    // Client: some host has refused the current search, and the words of the first refusal
    // (escaped as every refusal text the role hears).
    bool searchRefused() const { return bSearchRefused_; }
    const WString& firstSearchRefusal() const { return searchRefusal_; }
    // Hosts a search remembers as having refused it: far more games than a network holds; a
    // refusal past the bound is not remembered (its host may answer again and refuse again).
    static constexpr size_t kMaxSearchRefusers = 64;

    void serviceInPacketNormal(Packet& datagram, uint32_t senderUID);
    void serviceInPacketSpecial(Packet& datagram);
    // Its four messages: a join request, the server's acceptance, a refusal, a leave notice.
    void serviceConnectRequest(Packet& in, const NetAddress& source);
    void serviceAccept(Packet& in, const NetAddress& source);
    void serviceRefuse(Packet& in, const NetAddress& source);
    void serviceDisconnectNotice(Packet& in, const NetAddress& source);

    // Packets for the pieces this host sends and the records it receives, used again once a
    // piece is acknowledged, a record is joined into its message or a one-piece message has
    // been handled: in a steady exchange a datagram costs no allocation. A packet taken is
    // new or reset for reuse (writing, empty, header cleared); one given back that is not of
    // the pool's kind and size, or over the pool's bound, is deleted.
    std::unique_ptr<Packet> takeDatagramPacket();
    void recycleDatagramPacket(std::unique_ptr<Packet> packet);
    static constexpr int32_t kDatagramPacketCapacity = kMaxFragmentBytes + 128;
    static constexpr size_t kMaxSpareDatagramPackets = 256;

    NetConnection* connection = nullptr;
    bool bOwnsConnection = false;
    uint32_t hostUID = 0;
    int32_t gameType;
    std::vector<std::unique_ptr<Node>> nodes; // in order of creation
    int32_t maxNodes = 0;
    double nodeTimeout = 5.0;
    // Of each pause between two services of this host, at most this many seconds count as a
    // peer's silence: a stall of this host's own process (a long load, a screenshot) is not
    // the peer's silence, and the datagrams it missed meanwhile are still asked for again.
    static constexpr double kCountedServiceGap = 1.0;
    // The oldest datagram a peer has not acknowledged after this many round trips (and never
    // sooner than the floor) is resent without being asked for, once per such time.
    static constexpr double kResendTimeoutPings = 3.0;
    static constexpr double kResendTimeoutFloor = 0.25;
    std::deque<std::unique_ptr<Packet>> inQready;
    bool isServer;
    Packet datagram;
    WString gameName;
    double gameVersion;
    WString playerName;
    // Client: this side's player's secret (PlayerProof.h), from which its proof to a server
    // that accepts it is made; never sent (all zero: no proof is sent).
    PlayerSecret playerSecret{};
    // Server: this game's random number, drawn once, sent with every ACCEPT.
    GameNumber gameNumber{};
    // Server: the host's own player (his key in this game) and his client's address once it
    // connects; a join with that key from elsewhere is refused (setOwnPlayer).
    PlayerToken ownPlayerToken{};
    NetAddress ownClientAddress;
    NetAddress serverAddress;               // where the last CONNECT went; 0.0.0.0:0 before
    uint64_t outsideLinesWithheldTotal = 0; // log lines left out over the limit

protected:
    // One line of the connection log on the network console (the log while no network
    // service runs): the side, the function that speaks and the message.
    void consoleLine(const char16_t* function, const WString& message);

private:
    void sendFragment(Packet& message, Node* node, int32_t offset, int32_t length, double now);
    void startConnectionMessage(uint32_t type);
    void sendDatagram(const NetAddress& to);
    bool acceptsHandshakeFrom(const NetAddress& source) const;
    // The first whole message of a peer that has not joined: its player's proof, which it
    // joins with when it verifies, or a client's first message without one, which it joins
    // with as a newcomer (true: the message goes on to the role).
    bool admit(Node* node, Packet& message);
    // The peer has proved its address and sent its first message: it joins, or is refused when
    // the game filled up meanwhile or its player is in the game already. False when it is no
    // longer there.
    bool join(Node* node);
    // Refuses a peer that has not joined with that text and forgets it.
    void refuseUnjoined(Node* node, const WString& text);
    // Client: the host at `source` refused this side's join with that text. A search
    // remembers it and goes on; a join to one named server ends (onRefused).
    void refusedBy(const NetAddress& source, const WString& text);
    bool hasRefusedSearch(const NetAddress& source) const;
    bool isOwnPlayer(const Node* node) const;
    void sendProof(Node* server, const GameNumber& game, const JoinChallenge& challenge);
    WString uniqueName(const WString& name) const;
    // The joined peer whose player proved that key, or null (always for no key).
    Node* findJoinedPlayer(const PlayerToken& token);
    int32_t countUnanswered() const;
    Node* oldestUnanswered();
    // True while this second's budget of log lines caused by outside datagrams lasts; the
    // first call of a new second logs how many lines the last one left out.
    bool mayLogOutsideLine();
    // onDisconnect, the node's waiting messages dropped, the node deleted; no notice.
    void forgetNode(Node* node);
    void dropMessagesFrom(Node* node);
    bool hasNode(const Node* node) const;
    void removeFailedNodes();

    std::vector<std::unique_ptr<Packet>> spareDatagramPackets_;
    double lastService_ = -1.0; // game time of the last service; -1 before the first
    double logSecond_ = -1.0;
    int32_t outsideLinesThisSecond_ = 0;
    int32_t outsideLinesWithheld_ = 0;
    std::vector<NetAddress> searchRefusers_;
    WString searchRefusal_;
    bool bSearchRefused_ = false;
};
