#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "FatalTrap.h"
#include "NetTestWorld.h"
#include "net/NetConnection.h"

namespace {

const NetAddress kLocalhostPort5000(0x7F000001, 5000);

void sendBytes(NetConnection& from, const NetAddress& to, int32_t n, uint8_t fill) {
    Packet packet;
    for (int32_t i = 0; i < n; ++i) {
        uint8_t b = static_cast<uint8_t>(fill + i);
        packet.doBytes(&b, 1);
    }
    from.sendRaw(packet, to);
}

// A real socket whose sends stop after `room` datagrams with "would block", as a socket
// whose buffer is full does.
class FillingSocket : public plat::UdpSocket {
public:
    explicit FillingSocket(std::unique_ptr<plat::UdpSocket> real) : real_(std::move(real)) {}
    int32_t room = 1 << 30;

    int32_t setNonBlocking() override { return real_->setNonBlocking(); }
    int32_t setReceiveBufferSize(int32_t bytes) override { return real_->setReceiveBufferSize(bytes); }
    int32_t setBroadcast(bool allow) override { return real_->setBroadcast(allow); }
    int32_t bind(uint32_t host, uint16_t port) override { return real_->bind(host, port); }
    int32_t getLocalAddress(uint32_t& host, uint16_t& port) override { return real_->getLocalAddress(host, port); }
    int32_t sendTo(const void* bytes, int32_t n, uint32_t host, uint16_t port) override {
        if (room <= 0) return -plat::SocketError::WOULD_BLOCK;
        --room;
        return real_->sendTo(bytes, n, host, port);
    }
    int32_t receiveFrom(void* buffer, int32_t capacity, uint32_t& host, uint16_t& port) override {
        return real_->receiveFrom(buffer, capacity, host, port);
    }
    int32_t waitReadable(int32_t milliseconds) override { return real_->waitReadable(milliseconds); }
    int32_t sendBatch(const OutDatagram* datagrams, int32_t count, int32_t& error) override {
        const int32_t taken = std::min(count, std::max(room, 0));
        const int32_t sent = real_->sendBatch(datagrams, taken, error);
        room -= sent;
        if (error == 0 && sent < count) error = plat::SocketError::WOULD_BLOCK;
        return sent;
    }
    int32_t receiveBatch(InDatagram* datagrams, int32_t count) override {
        return real_->receiveBatch(datagrams, count);
    }

private:
    std::unique_ptr<plat::UdpSocket> real_;
};

} // namespace

TEST(NetConnection, DatagramsAFullSocketWouldNotTakeLeaveAtTheNextFlushInOrder) {
    NetTestWorld world(false);
    NetConnection sender(NetAddress(0x7F000001, 0)), receiver(NetAddress(0x7F000001, 0));
    ASSERT_TRUE(sender.socket && receiver.socket);
    auto* filling = new FillingSocket(std::move(sender.socket));
    sender.socket.reset(filling);

    auto queue = [&](int32_t first, int32_t n) {
        std::vector<std::unique_ptr<Packet>> packets;
        for (int32_t i = first; i < first + n; ++i) {
            packets.push_back(std::make_unique<Packet>(0, 64));
            uint32_t word = 1000u + uint32_t(i);
            packets.back()->doRawU32(word);
            sender.queueRaw(*packets.back(), receiver.address, 0.0);
        }
        return packets;
    };
    filling->room = 3;
    {
        // The packets are gone before the next flush: what waits is a copy.
        auto first = queue(0, 8);
        sender.flushSends();
    }
    filling->room = 1 << 30;
    {
        auto later = queue(8, 2);
        sender.flushSends();
    }

    std::vector<uint32_t> got;
    std::unique_ptr<Packet> owned;
    for (int attempt = 0; attempt < 2000 && got.size() < 10; ++attempt) {
        Packet* d = receiver.receive(owned);
        if (!d) {
            receiver.socket->waitReadable(1);
            continue;
        }
        uint32_t word = 0;
        d->doRawU32(word);
        got.push_back(word);
    }
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i < 10; ++i) expected.push_back(1000u + i);
    EXPECT_EQ(got, expected);
}

TEST(NetConnection, EmulatedConnectionsTakeThePortsOneAndTwoAndExchangeDatagrams) {
    NetTestWorld world;
    NetConnection first(kLocalhostPort5000), second(kLocalhostPort5000);
    EXPECT_TRUE(first.bEmulated);
    EXPECT_FALSE(first.socket);
    EXPECT_EQ(testUtf8(first.address.toString()), "127.0.0.1:1");
    EXPECT_EQ(testUtf8(second.address.toString()), "127.0.0.1:2");

    sendBytes(first, second.address, 100, 7);
    std::unique_ptr<Packet> owned;
    Packet* got = second.receive(owned);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got, &second.receivePacket);
    EXPECT_EQ(got->getLength(), 100);
    EXPECT_EQ(got->data()[99], static_cast<uint8_t>(7 + 99));
    EXPECT_EQ(got->address, first.address);
    EXPECT_EQ(second.receive(owned), nullptr);

    // 100 bytes of payload count 128 bytes with the IPv4 and UDP headers.
    EXPECT_EQ(first.getStatsBucket().packetsOut, 1u);
    EXPECT_EQ(first.getStatsBucket().bytesOut, 128u);
    EXPECT_EQ(first.getStatsBucket().payloadBytesOut, 100u);
    EXPECT_EQ(second.getStatsBucket().bytesIn, 128u);
    EXPECT_EQ(second.getStatsBucket().payloadBytesIn, 100u);
}

TEST(NetConnection, WithoutEmulationLocalhostIsARealSocket) {
    NetTestWorld world(false);
    NetConnection first(NetAddress(0x7F000001, 0)), second(NetAddress(0x7F000001, 0));
    ASSERT_FALSE(first.bEmulated);
    ASSERT_TRUE(first.socket);
    EXPECT_NE(first.address.hostPort(), 0); // the port the system chose
    EXPECT_NE(first.address, second.address);

    sendBytes(first, second.address, 300, 1);
    std::unique_ptr<Packet> owned;
    Packet* got = nullptr;
    for (int i = 0; i < 1000 && !got; ++i) got = second.receive(owned); // loopback delivers at once
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->getLength(), 300);
    EXPECT_EQ(got->address, first.address);
    EXPECT_EQ(second.receive(owned), nullptr); // nothing waits: would block, quietly
}

// A socket's receive slots hold the largest datagram of the formats whole; a longer one comes
// cut to its slot (and then fails to read as what it claims to be).
TEST(NetConnection, ADatagramLongerThanItsSlotArrivesCut) {
    NetTestWorld world(false);
    NetConnection first(NetAddress(0x7F000001, 0)), second(NetAddress(0x7F000001, 0));
    ASSERT_TRUE(second.socket);
    const int32_t sizes[][2] = {{1100, 1100},
                                {NetConnection::kSlotBytes, NetConnection::kSlotBytes},
                                {NetConnection::kSlotBytes + 500, NetConnection::kSlotBytes}};
    for (const auto& size : sizes) {
        sendBytes(first, second.address, size[0], 3);
        std::unique_ptr<Packet> owned;
        Packet* got = nullptr;
        for (int i = 0; i < 1000 && !got; ++i) got = second.receive(owned);
        ASSERT_NE(got, nullptr) << size[0];
        EXPECT_EQ(got->getLength(), size[1]) << size[0];
        EXPECT_EQ(got->data()[size[1] - 1], static_cast<uint8_t>(3 + size[1] - 1));
    }
}

TEST(NetConnection, ABindThatFailsIsFatalNamingTheCall) {
    NetTestWorld world(false);
    NetConnection taken(NetAddress(0x7F000001, 0));
    bool raised = false;
    try {
        NetConnection clash(taken.address);
    } catch (const FatalThrown& fatal) {
        raised = true;
        EXPECT_EQ(testUtf8(fatal.report.message), "WSAEADDRINUSE");
        EXPECT_EQ(testUtf8(fatal.report.statement), "bind(wsaSocket,address.getSockAddr(),sizeofSockAddr)");
    }
    EXPECT_TRUE(raised);
}

TEST(NetConnection, OpeningABusyPortReportsItToTheCaller) {
    NetTestWorld world(false);
    NetConnection taken(NetAddress(0x7F000001, 0));
    WString failure;
    EXPECT_EQ(NetConnection::open(taken.address, failure), nullptr);
    EXPECT_EQ(testUtf8(failure), "Binding to " + testUtf8(taken.address.toString()) + " failed (WSAEADDRINUSE).");
    std::unique_ptr<NetConnection> free(NetConnection::open(NetAddress(0x7F000001, 0), failure));
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(failure.empty());
    EXPECT_NE(free->address.hostPort(), 0);
}

TEST(NetConnection, KeepsTenSecondsOfRecords) {
    NetTestWorld world;
    NetConnection connection(kLocalhostPort5000);
    for (int second = 0; second < 12; ++second) {
        ++connection.getStatsBucket().resends;
        world.advance(1.0001);
    }
    connection.getStatsBucket();
    EXPECT_EQ(connection.statsRecords.size(), 10u);
    EXPECT_GE(connection.statsTotal.resends, 11u);
}

TEST(NetConnection, SimulatedLatencyHoldsDatagramsBackAndLossDropsThem) {
    NetTestWorld world;
    NetConnection sender(kLocalhostPort5000), receiver(kLocalhostPort5000);
    receiver.latency = 0.2;
    sendBytes(sender, receiver.address, 10, 0);
    std::unique_ptr<Packet> owned;
    EXPECT_EQ(receiver.receive(owned), nullptr);
    world.advance(0.1);
    EXPECT_EQ(receiver.receive(owned), nullptr);
    world.advance(0.11);
    Packet* got = receiver.receive(owned);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got, owned.get());
    EXPECT_EQ(got->getLength(), 10);

    receiver.latency = 0.0;
    receiver.loss = 1.0;
    sendBytes(sender, receiver.address, 10, 0);
    EXPECT_EQ(receiver.receive(owned), nullptr);
    EXPECT_EQ(receiver.getStatsBucket().packetsLost, 1u);
}
