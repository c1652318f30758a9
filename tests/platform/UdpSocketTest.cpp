// Batches of datagrams over loopback: what arrives must be what as many single sends would
// have sent (the same datagrams, lengths and order), however the batch was cut into system
// messages, and a datagram the system refuses stops the batch where sendTo would report it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "plat/UdpSocket.h"

namespace {

constexpr uint32_t kLoopbackAddress = 0x7F000001;

using Datagrams = std::vector<std::vector<uint8_t>>;

struct LoopbackPair {
    std::unique_ptr<plat::UdpSocket> sender, receiver;
    uint16_t receiverPort = 0;

    LoopbackPair() {
        int32_t error = 0;
        sender = plat::openUdpSocket(error);
        receiver = plat::openUdpSocket(error);
        uint32_t host = 0;
        if (!sender || !receiver || sender->bind(kLoopbackAddress, 0) || receiver->bind(kLoopbackAddress, 0) ||
            receiver->setNonBlocking() || receiver->setReceiveBufferSize(0x40000) ||
            receiver->getLocalAddress(host, receiverPort))
            receiverPort = 0;
        // Read in batches from the start, as a host's connection is: the system may join what
        // arrives from now on into trains.
        uint8_t byte = 0;
        plat::UdpSocket::InDatagram probe{&byte, 1, 0, 0, 0};
        if (receiver) {
            EXPECT_EQ(receiver->receiveBatch(&probe, 1), -plat::SocketError::WOULD_BLOCK);
        }
    }

    // The datagrams that arrive until `expected` have, or until none has for a while; then
    // a short wait for any more than expected. They are taken three at a time and one at a
    // time in turns: a train the system joined is handed out across calls of either kind.
    Datagrams receive(size_t expected) {
        Datagrams got;
        std::vector<uint8_t> room(3 * 2048);
        for (bool single = false;; single = !single) {
            plat::UdpSocket::InDatagram slots[3];
            for (int32_t i = 0; i < 3; ++i) slots[i] = {room.data() + i * 2048, 2048, 0, 0, 0};
            int32_t n = 0;
            if (single) {
                slots[0].length = receiver->receiveFrom(slots[0].buffer, 2048, slots[0].hostAddress, slots[0].port);
                n = slots[0].length < 0 ? slots[0].length : 1;
            } else {
                n = receiver->receiveBatch(slots, 3);
            }
            for (int32_t i = 0; i < n; ++i) {
                const auto* bytes = static_cast<const uint8_t*>(slots[i].buffer);
                got.emplace_back(bytes, bytes + slots[i].length);
            }
            if (n < 0 && receiver->waitReadable(got.size() < expected ? 2000 : 50) <= 0) return got;
        }
    }
};

std::vector<size_t> lengthsOf(const Datagrams& datagrams) {
    std::vector<size_t> lengths;
    for (const auto& d : datagrams) lengths.push_back(d.size());
    return lengths;
}

// Lengths compared first, so that a failure names them rather than every byte.
void expectSameDatagrams(const Datagrams& got, const Datagrams& sent) {
    EXPECT_EQ(lengthsOf(got), lengthsOf(sent));
    EXPECT_TRUE(got == sent) << "the bytes differ";
}

std::vector<uint8_t> datagramBytes(int32_t index, int32_t length) {
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i) bytes[size_t(i)] = static_cast<uint8_t>(index * 31 + i);
    return bytes;
}

TEST(UdpSocket, BatchArrivesAsTheSameDatagramsInOrder) {
    LoopbackPair pair;
    ASSERT_NE(pair.receiverPort, 0);
    // Runs of equal lengths (one longer than 64 datagrams), a shorter one ending a run, a
    // longer one after it, single bytes, and lengths that change every datagram.
    std::vector<int32_t> lengths;
    lengths.insert(lengths.end(), 70, 538);
    lengths.insert(lengths.end(), {120, 538, 538, 600, 1, 1, 1, 17, 300, 299, 301, 512, 512, 511});
    Datagrams sent;
    std::vector<plat::UdpSocket::OutDatagram> batch;
    for (size_t i = 0; i < lengths.size(); ++i) sent.push_back(datagramBytes(int32_t(i), lengths[i]));
    for (const auto& bytes : sent)
        batch.push_back({bytes.data(), int32_t(bytes.size()), kLoopbackAddress, pair.receiverPort});

    int32_t error = -1;
    EXPECT_EQ(pair.sender->sendBatch(batch.data(), int32_t(batch.size()), error), int32_t(batch.size()));
    EXPECT_EQ(error, 0);
    expectSameDatagrams(pair.receive(sent.size()), sent);
}

TEST(UdpSocket, DatagramsLeftOfAReceivedTrainCountAsWaiting) {
    LoopbackPair pair;
    ASSERT_NE(pair.receiverPort, 0);
    Datagrams sent;
    std::vector<plat::UdpSocket::OutDatagram> batch;
    for (int32_t i = 0; i < 10; ++i) sent.push_back(datagramBytes(i, 300));
    for (const auto& bytes : sent) batch.push_back({bytes.data(), 300, kLoopbackAddress, pair.receiverPort});
    int32_t error = 0;
    ASSERT_EQ(pair.sender->sendBatch(batch.data(), 10, error), 10);
    ASSERT_EQ(pair.receiver->waitReadable(2000), 1);
    uint8_t first[300];
    uint32_t host = 0;
    uint16_t port = 0;
    ASSERT_EQ(pair.receiver->receiveFrom(first, 300, host, port), 300);
    EXPECT_EQ(host, kLoopbackAddress);
    // The other nine are there at once, whether or not the system took them in one piece.
    EXPECT_EQ(pair.receiver->waitReadable(0), 1);
    Datagrams rest = pair.receive(9);
    rest.insert(rest.begin(), Datagrams::value_type(first, first + 300));
    expectSameDatagrams(rest, sent);
}

TEST(UdpSocket, BatchStopsAtTheDatagramTheSystemRefuses) {
    LoopbackPair pair;
    ASSERT_NE(pair.receiverPort, 0);
    Datagrams sent;
    for (int32_t i = 0; i < 8; ++i) sent.push_back(datagramBytes(i, 200));
    std::vector<plat::UdpSocket::OutDatagram> batch;
    for (const auto& bytes : sent) batch.push_back({bytes.data(), 200, kLoopbackAddress, pair.receiverPort});
    batch[5].port = 0; // no datagram goes to port 0

    int32_t error = 0;
    EXPECT_EQ(pair.sender->sendBatch(batch.data(), int32_t(batch.size()), error), 5);
    // The error that sending that datagram alone gives.
    const int32_t single = pair.sender->sendTo(sent[5].data(), 200, kLoopbackAddress, 0);
    EXPECT_LT(single, 0);
    EXPECT_EQ(error, -single);
    expectSameDatagrams(pair.receive(5), Datagrams(sent.begin(), sent.begin() + 5));

    // The same socket still sends whole runs afterwards.
    batch[5].port = pair.receiverPort;
    EXPECT_EQ(pair.sender->sendBatch(batch.data(), int32_t(batch.size()), error), 8);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(pair.receive(8).size(), 8u);
}

} // namespace
