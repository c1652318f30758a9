// One local endpoint through which a host sends and receives whole datagrams: a
// non-blocking UDP socket, or, for 127.0.0.1 while localhost emulation is on, an emulated
// endpoint on the network service's in-memory queue. It keeps per-second traffic records for
// the last 10 seconds and can hold datagrams back to simulate a poor network.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "net/StatsBucket.h"
#include "object/QovBase.h"
#include "plat/UdpSocket.h"
#include "wire/NetAddress.h"
#include "wire/Packet.h"

class FontQuad;
class QovNetwork;

class NetConnection : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    static constexpr int32_t kReceiveCapacity = 0x40000;
    static constexpr int32_t kIpUdpHeaderBytes = 28;

    // Emulated when the address is 127.0.0.1 and the network service emulates localhost
    // (the port is then the service's next emulated port); otherwise a socket bound to the
    // address. A socket that cannot be set up is fatal, naming the failed call.
    explicit NetConnection(const NetAddress& localAddress);
    // The same for callers that can go on without it (a port another program holds is no
    // broken invariant): null when the socket cannot be set up, with the failed step, the
    // address and the error's name in `failure` and in the log, and the socket error in `error`
    // where one is asked for (kAddressInUse: another socket of this computer holds the port).
    static NetConnection* open(const NetAddress& localAddress, WString& failure, int32_t* error = nullptr);
    static constexpr int32_t kAddressInUse = plat::SocketError::ADDRESS_IN_USE;
    // Opens a socket, binds it to the address and closes it again, sending nothing (the bind
    // alone is what a desktop firewall asks the user about). 0, or the socket error.
    static int32_t probeBind(const NetAddress& address);
    ~NetConnection() override;

    // Sends the packet's contents as one datagram (stamping the packet's time). A failed
    // send is logged and otherwise ignored: the reliable layer recovers the datagram.
    void sendRaw(Packet& packet, const NetAddress& to);
    // The same, stamped with `now`, but sent with the other queued datagrams by flushSends
    // (one system call for many): the packet must stay unchanged and alive until then.
    void queueRaw(Packet& packet, const NetAddress& to, double now);
    // Sends the datagrams held back by the last flush, then the queued ones, in order. When
    // the socket would block (its buffer is full), the datagrams not sent yet are copied and
    // held back for the next flush, up to kMaxHeldBackSends (the reliable layer resends what
    // is left out); a datagram refused for another reason is logged and the rest go on.
    void flushSends();
    static constexpr size_t kMaxHeldBackSends = 256;
    // The next datagram in the receive packet, or null.
    Packet* receiveRaw();
    // The next datagram after the simulated loss and latency, or null. It is the receive
    // packet itself, or a held-back copy that `owned` then takes over.
    Packet* receive(std::unique_ptr<Packet>& owned);
    // Everything the socket held when it was last asked has been handed out (its last batch
    // was not full) and nothing is held back: a caller draining it may stop without asking
    // the system once more for nothing.
    bool receivedAllWaiting() const;
    // The current one-second record, opening and dropping records as time goes on.
    StatsBucket& getStatsBucket();
    // The same at a game time the caller has just read.
    StatsBucket& getStatsBucket(double now);
    // Draws one counter over the stored records (at least two) as a line graph in the
    // rectangle: y0 is the graph's top, y1 its zero line. The top value is a quarter above the
    // largest value (at least 0.001); the last complete second, the largest value and the
    // title are written beside it.
    void renderStats(FontQuad* font, uint32_t StatsBucket::*counter, float x0, float y0, float x1, float y1,
                     const WString& title);
    // The largest value of the counter over the records, at least 0.001: the graph's top
    // stands for 1.25 times this.
    float graphLargest(uint32_t StatsBucket::*counter) const;

    NetAddress address;
    std::deque<std::unique_ptr<StatsBucket>> statsRecords; // oldest first
    StatsBucket statsTotal;                                // every closed record added up
    double history = 10.0;
    bool bEmulated = false;
    Packet receivePacket;                             // grows to the largest datagram received
    std::deque<std::unique_ptr<Packet>> inQsimulated; // held back by simulated latency
    double latency = 0.0;
    double jitter = 0.0;
    double loss = 0.0;
    std::unique_ptr<plat::UdpSocket> socket; // null when emulated

private:
    // `failure` null: a failed set-up step is fatal; otherwise it is written there and the
    // set-up stops (socket left null).
    NetConnection(const NetAddress& localAddress, WString* failure);

    // The service this connection was made with, while it still runs.
    QovNetwork* liveNetwork() const;
    // The socket error of the set-up step that failed (0: none failed).
    int32_t setUpError_ = 0;

    // Takes the next batch of waiting datagrams from the socket; false when none waits.
    bool receiveBatch();
    void countReceived(int32_t length, double now);

public:
    // Datagrams taken from the socket in one batch. A slot holds the largest datagram any of
    // the formats sends (a sequenced one is at most 538 bytes, a REFUSE with its longest text
    // about 1 KiB; the master server's error texts are short) with room to spare; a longer
    // one arrives cut to the slot and fails to read as what it claims to be.
    static constexpr int32_t kReceiveSlots = 16;
    static constexpr int32_t kSlotBytes = 4096;

private:
    static constexpr size_t kMaxQueuedSends = 64;

    QovNetwork* network_;
    std::vector<uint8_t> scratch_; // emulated datagrams, or the socket's batch slots
    std::vector<plat::UdpSocket::InDatagram> received_;
    int32_t receivedCount_ = 0;
    int32_t receivedNext_ = 0;
    double receivedTime_ = 0.0;
    std::vector<plat::UdpSocket::OutDatagram> queuedSends_;
    struct HeldBackSend {
        std::vector<uint8_t> bytes;
        uint32_t hostAddress = 0;
        uint16_t port = 0;
    };
    std::deque<HeldBackSend> heldBack_; // oldest first
};
