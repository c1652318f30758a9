// What a host knows about one peer: its identifier, address and name, the sequence numbers
// both ways, the smoothed round-trip time, and the queues that turn verified data records
// back into whole messages in order (and keep sent datagrams until they are acknowledged).
//
// Everything a peer sends is bounded here: records more than kReceiveWindow sequence numbers
// ahead never reach a node and a record never carries more than kMaxRecordBytes (the host
// drops both, so at most a window of full records waits behind a gap), a message being
// joined may not pass kMaxMessageBytes or kMaxMessageFragments (tested before it is joined),
// and a peer that leaves kMaxUnacked datagrams unacknowledged is not kept. Passing a bound
// marks the node failed; its host removes it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>

#include "base/WString.h"
#include "net/PlayerProof.h"
#include "object/QovBase.h"
#include "wire/NetAddress.h"
#include "wire/Packet.h"

class NetHost;

class Node : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    static constexpr int32_t kReceiveWindow = 1024;
    static constexpr int32_t kMaxMessageBytes = 1 << 20;
    static constexpr int32_t kMaxMessageFragments = 4096;
    static constexpr size_t kMaxUnacked = 16384;
    // The datagram layout carries at most this many message bytes in one record.
    static constexpr int32_t kMaxRecordBytes = 512;

    // A fresh random nodeUID, created now (game time); complete messages go to the host's
    // list of ready messages.
    explicit Node(NetHost* host);
    ~Node() override;

    // Takes one verified data record. Records at or below sequenceIn are dropped. Returns
    // false (and marks the node failed) when the message being joined passes its bounds.
    bool newIncoming(std::unique_ptr<Packet> packet);
    // Drops the sent datagrams the peer acknowledged (sequenceAcked) and updates the ping.
    void processAck();
    // The next missing sequence number to ask the peer for, cycling through the gaps; 0 for none.
    int32_t nextResendRequest();
    // The sent datagram of that sequence number not yet acknowledged, or null.
    Packet* findUnacked(int32_t sequence);
    // Keeps a sent datagram until it is acknowledged; false (node failed) past kMaxUnacked.
    bool keepUnacked(std::unique_ptr<Packet> datagram);

    uint32_t nodeUID = 0;
    NetAddress address;
    int32_t sequenceAcked = 0;
    int32_t sequenceIn = 0;
    double ping = 0.25;
    double timeLastReceived = 0.0;
    WString name;
    // The public key with which the peer's player proved himself in this game (PlayerProof.h;
    // all zero: he proved nothing, a newcomer). The server's own: never sent to another peer,
    // never logged.
    PlayerToken playerToken{};
    // Server: the fresh challenge its ACCEPT carried, which the peer's proof must answer.
    JoinChallenge challenge{};
    std::list<std::unique_ptr<Packet>> inQarrived;     // ahead of a gap, ascending sequence
    std::deque<std::unique_ptr<Packet>> inQcontiguous; // in order, message not complete yet
    std::deque<std::unique_ptr<Packet>> outQunacked;   // sent, in order of sending
    int32_t sequenceOut = 0;
    int32_t lastResendRequest = 0;
    double lastTimedResend = -1e300; // when the oldest unacknowledged datagram was last resent unasked
    bool bFailed = false;  // broke a bound: the host removes it with a notice
    bool bRefusedMessage = false; // failed because this side refused a message of its own
    uint32_t disconnectReason = 0; // the reason its DISCONNECT notice gave (NetHost::DisconnectReason)
    bool bLeaving = false; // being removed: its role is hearing of it
    // Client: the server of this peer refused the join that a search had begun with it; the
    // search goes on with the other games, so its leaving is no end of this side's game.
    bool bSearchRefused = false;
    // False for a peer that asked to connect and has not joined yet: until its first datagram
    // its address may be someone else's, written into a forged request; then its first whole
    // message (the player's proof, or a message of a client that sends none) lets it join.
    // Until then it is sent nothing but its ACCEPT, and the game has not heard of it.
    bool bAnswered = true;

private:
    void insertBySequence(std::unique_ptr<Packet> packet);
    void deliverInOrder();
    // The record after sequenceIn joins the records in order.
    void takeInOrder(std::unique_ptr<Packet> packet);
    // A record or sent datagram done with goes back to the host's packets.
    void recycle(std::unique_ptr<Packet> packet);
    void assembleMessages();
    void countOutOfOrder();

    NetHost* host_;
    int64_t contiguousBytes_ = 0;
    // The front pieces of inQcontiguous already looked at (each announcing more), and their bytes.
    size_t scannedPieces_ = 0;
    int64_t scannedBytes_ = 0;
};
