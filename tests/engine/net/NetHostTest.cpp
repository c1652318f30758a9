#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "FatalTrap.h"
#include "LoopbackAddress.h"
#include "NetTestWorld.h"
#include "base/SharedRandom.h"
#include "net/NetHost.h"
#include "net/NetTexts.h"
#include "net/PlayerProof.h"
#include "wire/Crc32.h"

namespace {

std::vector<uint8_t> patterned(size_t n, uint8_t seed) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8));
    return bytes;
}

const std::vector<size_t> kMessageSizes = {0, 1, 511, 512, 513, 1024, 100000};

// Datagrams in flight between emulated connections, with loss, duplication, latency and
// jitter (and so reordering) drawn from one seeded generator.
class LossyLink {
public:
    LossyLink(NetTestWorld& world, uint32_t seed) : world_(world), random_(seed) {}

    double loss = 0.3, duplication = 0.1, latency = 0.03, jitter = 0.05;

    // Takes every queued datagram off the wire and schedules what survives.
    void capture() {
        QovNetwork& network = *world_.network;
        const double now = QovNetwork::currentTime();
        while (!network.emulatedQueue.empty()) {
            std::unique_ptr<EmulatedPacket> record = std::move(network.emulatedQueue.front());
            network.emulatedQueue.pop_front();
            if (uniform() < loss) continue;
            const int copies = uniform() < duplication ? 2 : 1;
            for (int i = 0; i < copies; ++i)
                held_.push_back({now + latency + uniform() * jitter, record->bytes, record->from, record->to});
        }
    }
    // Puts the datagrams for one address that are due back on the wire, earliest first.
    void release(const NetAddress& to) {
        const double now = QovNetwork::currentTime();
        std::stable_sort(held_.begin(), held_.end(), [](const Held& a, const Held& b) { return a.due < b.due; });
        for (auto it = held_.begin(); it != held_.end() && it->due <= now;) {
            if (it->to == to) {
                world_.network->pushEmulatedPacket(it->bytes.data(), static_cast<int32_t>(it->bytes.size()), it->from,
                                                   it->to);
                it = held_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    struct Held {
        double due;
        std::vector<uint8_t> bytes;
        NetAddress from, to;
    };
    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

    NetTestWorld& world_;
    std::mt19937 random_;
    std::vector<Held> held_;
};

class NetHostTest : public ::testing::Test {
protected:
    explicit NetHostTest(bool emulate = true) : world(emulate) {}

    void makeHosts(const NetAddress& local = kLocalhost) {
        server = std::make_unique<RecordingHost>(true, local, u"RaxVesperil", 5.05, u"host");
        client = std::make_unique<RecordingHost>(false, local, u"RaxVesperil", 5.05, u"Pilot");
    }

    // One network tick of both sides: receive, then send at least a keep-alive each.
    void tick(LossyLink* link = nullptr) {
        for (RecordingHost* host : {server.get(), client.get()}) {
            if (link) link->release(host->connection->address);
            host->service();
            host->sendKeepAlive();
            if (link) link->capture();
        }
        world.advance(0.01);
    }

    // Until the server has heard the client's first datagram, it holds what it sends it.
    bool connect() {
        client->sendConnect(server->connection->address);
        const auto done = [this] {
            return !server->nodes.empty() && !client->nodes.empty() && server->nodes.front()->bAnswered;
        };
        for (int i = 0; i < 20 && !done(); ++i) tick();
        return server->nodes.size() == 1 && client->nodes.size() == 1 && done();
    }

    // Another program asks the server to join and answers its ACCEPT as a client does.
    void tryJoin(RecordingHost& joiner) {
        joiner.sendConnect(server->connection->address);
        for (int i = 0; i < 6; ++i) {
            server->service();
            joiner.service();
            joiner.sendKeepAlive();
            world.advance(0.01);
        }
    }

    // Sends every message size from the server and ticks until the client has them all.
    void sendAllSizesAndWait(LossyLink* link, int maxTicks) {
        for (size_t i = 0; i < kMessageSizes.size(); ++i) server->send(patterned(kMessageSizes[i], uint8_t(i)));
        if (link) link->capture();
        for (int i = 0; i < maxTicks && client->messages.size() < kMessageSizes.size(); ++i) tick(link);
        ASSERT_EQ(client->messages.size(), kMessageSizes.size());
        for (size_t i = 0; i < kMessageSizes.size(); ++i)
            EXPECT_TRUE(client->messages[i] == patterned(kMessageSizes[i], uint8_t(i))) << "message " << i;
        EXPECT_EQ(server->nodes.size(), 1u);
        EXPECT_EQ(client->nodes.size(), 1u);
    }

    // The datagrams queued for an address, taken off the wire.
    std::vector<std::vector<uint8_t>> takeQueued(const NetAddress& to) {
        std::vector<std::vector<uint8_t>> taken;
        auto& queue = world.network->emulatedQueue;
        for (auto it = queue.begin(); it != queue.end();) {
            if ((*it)->to == to) {
                taken.push_back((*it)->bytes);
                it = queue.erase(it);
            } else {
                ++it;
            }
        }
        return taken;
    }

    void deliver(const std::vector<uint8_t>& bytes, const NetAddress& from, const NetAddress& to) {
        world.network->pushEmulatedPacket(bytes.data(), static_cast<int32_t>(bytes.size()), from, to);
    }

    NetTestWorld world;
    std::unique_ptr<RecordingHost> server, client;
};

class NetHostSocketTest : public NetHostTest {
protected:
    NetHostSocketTest() : NetHostTest(false) {}
};

// Builds a connection-level datagram.
struct Special {
    Packet packet{0, 64}; // grows as it is written (a default packet clears a large buffer)
    explicit Special(uint32_t type) {
        uint32_t marker = NetHost::kConnectionMarker;
        packet.doRawU32(marker);
        packet.doRawU32(type);
    }
    Special& text(WString s) {
        packet.doUString(s);
        return *this;
    }
    Special& version(double v) {
        float f = static_cast<float>(v);
        packet.doFloat(f);
        return *this;
    }
    Special& u32(uint32_t v) {
        packet.doRawU32(v);
        return *this;
    }
    std::vector<uint8_t> bytes() const { return std::vector<uint8_t>(packet.data(), packet.data() + packet.size()); }
};

// Builds a sequenced datagram with one data record (CRC computed unless given).
std::vector<uint8_t> sequenced(uint32_t uid, uint32_t sequence, uint32_t ack, const std::vector<uint8_t>& data,
                               bool more = false, int64_t crcOverride = -1) {
    Packet p{0, 64};
    p.doRawU32(uid);
    p.doUInt(sequence);
    uint8_t bit = more ? 1 : 0;
    p.doBit(bit, 0);
    p.doUInt(ack);
    uint8_t kind = 1;
    p.doBits(kind, 1);
    uint32_t length = static_cast<uint32_t>(data.size());
    p.doUInt(length);
    uint32_t crc = crcOverride >= 0 ? uint32_t(crcOverride) : computeCrc32(data.data(), data.size());
    p.doRawU32(crc);
    std::vector<uint8_t> bytes(p.data(), p.data() + p.size());
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

// A sequenced datagram with a resend request and an empty data record.
std::vector<uint8_t> resendRequest(uint32_t uid, uint32_t sequence, uint32_t ack, uint32_t wanted) {
    Packet p{0, 64};
    p.doRawU32(uid);
    p.doUInt(sequence);
    uint8_t more = 0, kind0 = 0, kind1 = 1;
    p.doBit(more, 0);
    p.doUInt(ack);
    p.doBits(kind0, 1);
    p.doUInt(wanted);
    p.doBits(kind1, 1);
    uint32_t length = 0, crc = 0;
    p.doUInt(length);
    p.doRawU32(crc);
    return std::vector<uint8_t>(p.data(), p.data() + p.size());
}

// Every node of the host that has not answered yet sends its first datagram, as its client
// does once it has the ACCEPT.
void answerAccepts(NetTestWorld& world, NetHost& host) {
    for (const auto& node : host.nodes)
        if (!node->bAnswered) {
            const std::vector<uint8_t> first = sequenced(node->nodeUID, 1, 0, {});
            world.network->pushEmulatedPacket(first.data(), static_cast<int32_t>(first.size()), node->address,
                                              host.connection->address);
        }
    host.service();
}

} // namespace

TEST_F(NetHostTest, HandshakeCreatesOneNodeOnEachSide) {
    makeHosts();
    ASSERT_TRUE(connect());
    Node* onServer = server->nodes.front().get();
    Node* onClient = client->nodes.front().get();
    EXPECT_EQ(onServer->name, u"Pilot");
    EXPECT_EQ(onClient->name, u"ServerPlayer");
    EXPECT_EQ(onClient->nodeUID, server->hostUID);
    EXPECT_EQ(client->hostUID, onServer->nodeUID);
    EXPECT_EQ(onServer->address, client->connection->address);
    EXPECT_EQ(server->connected, std::vector<WString>{u"Pilot"});
    EXPECT_EQ(client->connected, std::vector<WString>{u"ServerPlayer"});
    EXPECT_NE(server->hostUID, 0u);
    EXPECT_NE(client->hostUID, server->hostUID);
}

TEST_F(NetHostTest, MessagesOfEverySizeArriveWholeAndInOrder) {
    makeHosts();
    ASSERT_TRUE(connect());
    sendAllSizesAndWait(nullptr, 50);
}

TEST_F(NetHostTest, TheEmulatedLocalhostDeliversAtTheReceiversNextService) {
    makeHosts();
    ASSERT_TRUE(connect());
    server->service();
    client->send(patterned(2000, 9));
    server->service(); // no time passes: the same frame
    ASSERT_EQ(server->messages.size(), 1u);
    EXPECT_TRUE(server->messages[0] == patterned(2000, 9));
}

TEST_F(NetHostTest, MessagesSurviveALossyLink) {
    makeHosts();
    ASSERT_TRUE(connect());
    LossyLink link(world, 20261212);
    sendAllSizesAndWait(&link, 5000);
    EXPECT_GT(server->connection->statsTotal.resends + server->connection->getStatsBucket().resends, 0u);
}

TEST_F(NetHostSocketTest, HandshakeAndMessagesOverLoopbackSockets) {
    makeHosts(NetAddress(0x7F000001, 0));
    ASSERT_FALSE(server->connection->bEmulated);
    ASSERT_TRUE(connect());
    sendAllSizesAndWait(nullptr, 200);
}

TEST_F(NetHostSocketTest, LoopbackSocketsWithSimulatedLossAndLatency) {
    makeHosts(NetAddress(0x7F000001, 0));
    ASSERT_TRUE(connect());
    seedSharedRandom(4242);
    for (RecordingHost* host : {server.get(), client.get()}) {
        host->connection->loss = 0.3;
        host->connection->latency = 0.03;
        host->connection->jitter = 0.05;
    }
    sendAllSizesAndWait(nullptr, 5000);
}

TEST_F(NetHostTest, PiecesAndTheirHeaders) {
    makeHosts();
    ASSERT_TRUE(connect());
    takeQueued(client->connection->address);
    const struct {
        size_t length;
        std::vector<size_t> pieces;
    } cases[] = {
        {0, {0}}, {1, {1}}, {511, {511}}, {512, {257, 255}}, {513, {257, 256}}, {1024, {342, 342, 340}},
    };
    for (const auto& c : cases) {
        server->send(patterned(c.length, 3));
        const auto datagrams = takeQueued(client->connection->address);
        ASSERT_EQ(datagrams.size(), c.pieces.size()) << c.length;
        for (size_t i = 0; i < datagrams.size(); ++i) {
            Packet in;
            in.loadForReading(datagrams[i].data(), static_cast<int32_t>(datagrams[i].size()));
            uint32_t uid = 0, sequence = 0, ack = 0, length = 0, crc = 0;
            uint8_t more = 0, kind = 0;
            in.doRawU32(uid);
            in.doUInt(sequence);
            in.doBit(more, 0);
            in.doUInt(ack);
            in.doBits(kind, 1);
            in.doUInt(length);
            in.doRawU32(crc);
            EXPECT_EQ(uid, server->hostUID);
            EXPECT_EQ(more, i + 1 < c.pieces.size() ? 1 : 0);
            EXPECT_EQ(kind, 1);
            EXPECT_EQ(length, c.pieces[i]);
            EXPECT_LE(in.getPosition(), 26);
            EXPECT_EQ(size_t(in.getLength() - in.getPosition()), c.pieces[i]);
            EXPECT_FALSE(in.hasError());
        }
    }
}

TEST_F(NetHostTest, TheFirstDatagramToANewNodeCarryingAnEmptyMessage) {
    makeHosts();
    client->sendConnect(server->connection->address);
    server->service();
    client->service();
    takeQueued(client->connection->address);
    client->send({});
    server->service();
    server->send({});
    const auto datagrams = takeQueued(client->connection->address);
    ASSERT_EQ(datagrams.size(), 1u);
    const uint32_t h = server->hostUID;
    // Sequence 1, no more pieces, the client's first datagram acknowledged, one empty record.
    EXPECT_EQ(datagrams[0], (std::vector<uint8_t>{uint8_t(h), uint8_t(h >> 8), uint8_t(h >> 16), uint8_t(h >> 24), 0x01,
                                                  0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST_F(NetHostTest, OnlyTheFirstPieceAsksForAResend) {
    makeHosts();
    ASSERT_TRUE(connect());
    Node* onServer = server->nodes.front().get();
    // Pretend datagram sequenceIn+1 from the client is missing while a later one waits.
    auto waiting = std::make_unique<Packet>(0, 0);
    waiting->rewindToRead();
    waiting->sequence = onServer->sequenceIn + 2;
    onServer->inQarrived.push_back(std::move(waiting));
    takeQueued(client->connection->address);
    server->send(patterned(600, 1));
    const auto datagrams = takeQueued(client->connection->address);
    ASSERT_EQ(datagrams.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        Packet in;
        in.loadForReading(datagrams[i].data(), static_cast<int32_t>(datagrams[i].size()));
        uint32_t uid = 0, sequence = 0;
        uint8_t bits = 0;
        in.doRawU32(uid);
        in.doUInt(sequence);
        const int32_t bitByte = in.getPosition();
        in.doBit(bits, 0);
        const uint8_t bitByteValue = datagrams[i][static_cast<size_t>(bitByte)];
        if (i == 0)
            EXPECT_EQ(bitByteValue & 0x06, 0x04) << "a request: bit 1 is 0, the data record's bit 2 is 1";
        else
            EXPECT_EQ(bitByteValue & 0x06, 0x02) << "no request: the data record's kind is bit 1";
    }
}

TEST_F(NetHostTest, ResendRequestsAreAnsweredOnlyWhenDueAndOnlyForWhatIsKept) {
    makeHosts();
    ASSERT_TRUE(connect());
    server->service();
    const NetAddress serverAddress = server->connection->address;
    const NetAddress clientAddress = client->connection->address;
    takeQueued(clientAddress);
    Node* node = server->nodes.front().get();
    server->send(patterned(40, 1)); // this datagram is lost
    takeQueued(clientAddress);
    const int32_t lost = node->sequenceOut;
    const int32_t ackOfClient = node->sequenceAcked;
    auto requests = [&] { return server->connection->getStatsBucket().resendRequests; };
    auto resends = [&] { return server->connection->getStatsBucket().resends; };

    uint32_t next = uint32_t(node->sequenceIn + 1);
    const uint32_t requestsBefore = requests();
    deliver(resendRequest(client->hostUID, next++, uint32_t(ackOfClient), uint32_t(lost)), clientAddress,
            serverAddress);
    server->service();
    EXPECT_EQ(requests(), requestsBefore + 1);
    EXPECT_EQ(resends(), 0u) << "sent less than 1.1 x ping ago";
    EXPECT_TRUE(takeQueued(clientAddress).empty());

    world.advance(0.3);
    deliver(resendRequest(client->hostUID, next++, uint32_t(ackOfClient), uint32_t(lost)), clientAddress,
            serverAddress);
    server->service();
    EXPECT_EQ(resends(), 1u);
    EXPECT_EQ(takeQueued(clientAddress).size(), 1u);

    // Once acknowledged, a request for it is counted and not answered.
    world.advance(0.3);
    deliver(resendRequest(client->hostUID, next++, uint32_t(lost), uint32_t(lost)), clientAddress, serverAddress);
    server->service();
    EXPECT_EQ(requests(), requestsBefore + 3);
    EXPECT_EQ(resends(), 1u);
    EXPECT_EQ(node->sequenceAcked, lost);

    // An old datagram changes nothing, not even the acknowledgement.
    node->sequenceAcked = 0;
    deliver(resendRequest(client->hostUID, next - 1, uint32_t(lost), uint32_t(lost)), clientAddress, serverAddress);
    server->service();
    EXPECT_EQ(node->sequenceAcked, 0);
    EXPECT_EQ(requests(), requestsBefore + 3);
}

// The peer asks again for what it misses, one gap per message and round all its gaps; when
// its requests (or the resends) for the datagram that holds everything behind it back are lost,
// the sender resends that one on its own clock, so the peer gets it without asking at all.
TEST_F(NetHostTest, TheDatagramAPeerLacksFirstIsResentUnaskedAfterItsTimeout) {
    makeHosts();
    ASSERT_TRUE(connect());
    const NetAddress serverAddress = server->connection->address;
    const NetAddress clientAddress = client->connection->address;
    server->service();
    takeQueued(clientAddress);
    server->send(patterned(40, 1));
    takeQueued(clientAddress); // lost
    server->send(patterned(40, 2)); // arrives: the client knows of the gap and asks in vain
    const double timeout =
        std::max(NetHost::kResendTimeoutFloor, NetHost::kResendTimeoutPings * server->nodes.front()->ping);
    int ticks = 0;
    for (; ticks < 300 && client->messages.size() < 2; ++ticks) {
        client->service();
        client->sendKeepAlive();
        takeQueued(serverAddress); // everything the client says is lost
        server->service();
        server->sendKeepAlive();
        world.advance(0.01);
    }
    ASSERT_EQ(client->messages.size(), 2u) << "the lost datagram never came again";
    EXPECT_TRUE(client->messages[0] == patterned(40, 1));
    EXPECT_GE(ticks * 0.01, timeout * 0.9) << "not resent before it was due";
    EXPECT_LE(ticks * 0.01, timeout + 0.05);
}

// Serviced every frame, every tenth of a second or once a second (the most of each pause
// that counts as silence), a host drops a peer that has said nothing for 5 s, and not before.
TEST_F(NetHostTest, ASilentNodeTimesOutAfterFiveSeconds) {
    for (const double every : {1.0 / 60.0, 0.1, 1.0}) {
        SCOPED_TRACE(every);
        makeHosts();
        ASSERT_TRUE(connect());
        server->service(); // takes what the client sent last; the client says nothing more
        ASSERT_EQ(server->nodes.size(), 1u);
        const double heard = server->nodes.front()->timeLastReceived;
        double silence = 0.0;
        while (!server->nodes.empty() && silence < 10.0) {
            world.advance(every);
            server->service();
            silence = QovNetwork::currentTime() - heard;
            if (silence <= 5.0 - 1e-6) {
                ASSERT_EQ(server->nodes.size(), 1u) << "dropped after " << silence << " s";
            }
        }
        EXPECT_TRUE(server->nodes.empty());
        EXPECT_LE(silence, 5.0 + every + 1e-6);
        EXPECT_EQ(server->disconnected, std::vector<WString>{u"Pilot"});
    }
}

// A server and its client in one process that stalls for 8 s (a long load): every datagram
// in flight expires, yet neither side takes the stall for the other's silence, and what was
// sent before it arrives by resends. A host that itself stalls again and again still drops a
// peer that has really gone silent: one second of each pause counts.
TEST_F(NetHostTest, AStallOfTheOwnProcessIsNoPeersSilence) {
    makeHosts();
    ASSERT_TRUE(connect());
    for (int i = 0; i < 10; ++i) tick();
    server->send(patterned(3000, 4));
    client->sendKeepAlive();
    world.advance(8.0);
    for (int i = 0; i < 300 && client->messages.empty(); ++i) tick();
    EXPECT_EQ(server->nodes.size(), 1u);
    ASSERT_EQ(client->nodes.size(), 1u);
    ASSERT_EQ(client->messages.size(), 1u);
    EXPECT_TRUE(client->messages[0] == patterned(3000, 4));

    int services = 0;
    while (!server->nodes.empty() && services < 20) {
        world.advance(2.0);
        server->service();
        ++services;
    }
    EXPECT_TRUE(server->nodes.empty());
    EXPECT_GE(services, 5);
    EXPECT_LE(services, 6);
}

TEST_F(NetHostTest, DisconnectNoticeRemovesTheNodeOnTheOtherSide) {
    makeHosts();
    ASSERT_TRUE(connect());
    client->removeAllNodes();
    server->service();
    EXPECT_TRUE(server->nodes.empty());
    EXPECT_EQ(server->disconnected, std::vector<WString>{u"Pilot"});
}

TEST_F(NetHostTest, ServerRefusals) {
    makeHosts();
    const NetAddress from(0x7F000001, 900);
    const NetAddress to = server->connection->address;
    const WString longName(33, u'x');
    const struct {
        const char* what;
        std::vector<uint8_t> connect;
        const char16_t* refusal; // null: no reply
    } cases[] = {
        {"incompatible game", Special(0).text(u"Other").version(5.05).text(u"a").bytes(), u"Incompatible game."},
        {"version 5.02", Special(0).text(u"RaxVesperil").version(5.02).text(u"a").bytes(),
         u"You need at least version 5.03 of the game (you have 5.02)."},
        {"version NaN", Special(0).text(u"RaxVesperil").version(std::nan("")).text(u"a").bytes(),
         u"You need at least version 5.03 of the game (you have nan)."},
        {"version infinite", Special(0).text(u"RaxVesperil").version(INFINITY).text(u"a").bytes(),
         u"You need at least version 5.03 of the game (you have inf)."},
        {"33-character name", Special(0).text(u"RaxVesperil").version(5.05).text(longName).bytes(), nullptr},
        {"33-character game", Special(0).text(u"Rax" + longName).version(5.05).text(u"a").bytes(), nullptr},
        {"no version", Special(0).text(u"RaxVesperil").bytes(), nullptr},
        {"no name", Special(0).text(u"RaxVesperil").version(5.05).bytes(), nullptr},
    };
    for (const auto& c : cases) {
        deliver(c.connect, from, to);
        server->service();
        EXPECT_TRUE(server->nodes.empty()) << c.what;
        const auto replies = takeQueued(from);
        if (!c.refusal) {
            EXPECT_TRUE(replies.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(replies.size(), 1u) << c.what;
        Packet in;
        in.loadForReading(replies[0].data(), static_cast<int32_t>(replies[0].size()));
        uint32_t marker = 0, type = 0;
        WString text;
        in.doRawU32(marker);
        in.doRawU32(type);
        in.doUString(text);
        EXPECT_EQ(type, uint32_t(NetHost::MSG_REFUSE)) << c.what;
        EXPECT_EQ(testUtf8(text), testUtf8(c.refusal)) << c.what;
    }

    // 5.03 carried as a float passes. A full server accepts a request as any other (who asks
    // is known only from his first message) and refuses the join of a newcomer with its text.
    server->maxNodes = 1;
    deliver(Special(0).text(u"RaxVesperil").version(5.03).text(u"").bytes(), from, to);
    server->service();
    answerAccepts(world, *server);
    ASSERT_EQ(server->nodes.size(), 1u);
    EXPECT_EQ(server->nodes.front()->name, u"Anonymous");
    takeQueued(from);
    const NetAddress other(0x7F000001, 901);
    deliver(Special(0).text(u"RaxVesperil").version(5.05).text(u"b").bytes(), other, to);
    server->service();
    EXPECT_EQ(server->nodes.size(), 2u);
    EXPECT_EQ(server->countNodes(), 1);
    const auto accepted = takeQueued(other);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0][4], NetHost::MSG_ACCEPT);
    answerAccepts(world, *server);
    EXPECT_EQ(server->nodes.size(), 1u);
    const auto full = takeQueued(other);
    ASSERT_EQ(full.size(), 1u);
    Packet in;
    in.loadForReading(full[0].data(), static_cast<int32_t>(full[0].size()));
    uint32_t word = 0;
    WString text;
    in.doRawU32(word);
    in.doRawU32(word);
    in.doUString(text);
    EXPECT_EQ(word, uint32_t(NetHost::MSG_REFUSE));
    EXPECT_EQ(text, netText(TXT_ERRORSERVERISFULL));
    EXPECT_EQ(server->connected, std::vector<WString>{u"Anonymous"});

    // A second CONNECT from an address that has a node gets no reply.
    deliver(Special(0).text(u"RaxVesperil").version(5.05).text(u"again").bytes(), from, to);
    server->maxNodes = 4;
    server->service();
    EXPECT_EQ(server->nodes.size(), 1u);
    EXPECT_TRUE(takeQueued(from).empty());
}

// Names are made unique as the players see them: what is not shown (control characters,
// direction marks) is dropped first, and a name with nothing visible is "Anonymous".
TEST_F(NetHostTest, NamesAreMadeUniqueAsTheyAreShown) {
    makeHosts();
    server->maxNodes = 21;
    const NetAddress to = server->connection->address;
    std::vector<WString> names = {u"Pilot", u"Pi\x7Flot\u200E", WString(30, u'\x7F'), u"\u202E\u2066 "};
    names.resize(21, u"Anonymous");
    for (uint16_t i = 0; i < names.size(); ++i)
        deliver(Special(0).text(u"RaxVesperil").version(5.05).text(names[i]).bytes(),
                NetAddress(0x7F000001, uint16_t(100 + i)), to);
    server->service();
    answerAccepts(world, *server);
    ASSERT_EQ(server->nodes.size(), 21u);
    EXPECT_EQ(server->nodes[0]->name, u"Pilot");
    EXPECT_EQ(server->nodes[1]->name, u"Pilot-1");
    EXPECT_EQ(server->nodes[2]->name, u"Anonymous");
    EXPECT_EQ(server->nodes[3]->name, u"Anonymous-1");
    EXPECT_EQ(server->nodes[4]->name, u"Anonymous-2");
    EXPECT_EQ(server->nodes[17]->name, u"Anonymous-15");
    EXPECT_EQ(server->nodes[20]->name, u"Anonymous-15"); // all sixteen taken
}

TEST_F(NetHostTest, ClientRefusesUnfitServersAndListensOnlyToItsServer) {
    makeHosts();
    const NetAddress serverAddress = server->connection->address;
    const NetAddress me = client->connection->address;
    const NetAddress stranger(0x7F000001, 77);
    client->sendConnect(serverAddress);
    takeQueued(serverAddress);

    // From anyone but the server: nothing happens.
    deliver(Special(1).text(u"RaxVesperil").version(5.05).u32(0x1234).u32(0x5678).bytes(), stranger, me);
    deliver(Special(2).text(u"Go away").bytes(), stranger, me);
    client->service();
    EXPECT_TRUE(client->nodes.empty());
    EXPECT_TRUE(client->refusals.empty());

    // An incompatible server is told so, and the player learns why.
    deliver(Special(1).text(u"Other").version(5.05).u32(0x1234).u32(0x5678).bytes(), serverAddress, me);
    client->service();
    EXPECT_TRUE(client->nodes.empty());
    EXPECT_EQ(client->refusals, std::vector<WString>{u"Incompatible game."});
    EXPECT_EQ(takeQueued(serverAddress).size(), 1u);

    // Too old a server (or a version that is no number) is refused here only.
    client->refusals.clear();
    deliver(Special(1).text(u"RaxVesperil").version(5.02).u32(0x1234).u32(0x5678).bytes(), serverAddress, me);
    deliver(Special(1).text(u"RaxVesperil").version(std::nan("")).u32(0x1234).u32(0x5678).bytes(), serverAddress, me);
    client->service();
    EXPECT_TRUE(client->nodes.empty());
    ASSERT_EQ(client->refusals.size(), 2u);
    EXPECT_EQ(testUtf8(client->refusals[0]), "Server must be at least version 5.03 of the game (it's 5.02).");
    EXPECT_TRUE(takeQueued(serverAddress).empty());

    // A refusal with text from the server reaches the player; one of 1,024 bytes is dropped.
    client->refusals.clear();
    deliver(Special(2).text(u"Server is full.").bytes(), serverAddress, me);
    Special tooLong(2);
    uint32_t n = 1024;
    tooLong.packet.doUInt(n);
    std::vector<uint8_t> filler(1024, 'a' ^ Packet::STRING_SCRAMBLE);
    tooLong.packet.doBytes(filler.data(), 1024);
    deliver(tooLong.bytes(), serverAddress, me);
    client->service();
    EXPECT_EQ(client->refusals, std::vector<WString>{u"Server is full."});
}

TEST_F(NetHostTest, ABroadcastRequestTakesAnyServerOnItsPort) {
    makeHosts();
    const NetAddress me = client->connection->address;
    client->sendConnect(NetAddress(0xFFFFFFFF, 23016));
    world.network->emulatedQueue.clear();
    deliver(Special(1).text(u"RaxVesperil").version(5.05).u32(0x1234).u32(0x5678).bytes(), NetAddress(0x7F000001, 9),
            me);
    client->service();
    EXPECT_TRUE(client->nodes.empty());
    deliver(Special(1).text(u"RaxVesperil").version(5.05).u32(0x1234).u32(0x5678).bytes(),
            NetAddress(0xC0A80107, 23016), me);
    client->service();
    ASSERT_EQ(client->nodes.size(), 1u);
    EXPECT_EQ(client->nodes.front()->nodeUID, 0x1234u);
    EXPECT_EQ(client->hostUID, 0x5678u);
}

TEST_F(NetHostTest, HostileDatagramsAreDroppedOrDisconnectAsDesigned) {
    makeHosts();
    ASSERT_TRUE(connect());
    for (int i = 0; i < 3; ++i) tick();
    server->service(); // the client's last keep-alive
    const NetAddress serverAddress = server->connection->address;
    const NetAddress clientAddress = client->connection->address;
    const NetAddress otherPort(clientAddress.hostAddress(), uint16_t(clientAddress.hostPort() + 50));
    Node* node = server->nodes.front().get();
    const uint32_t uid = client->hostUID;
    const uint32_t next = uint32_t(node->sequenceIn + 1);
    const uint32_t ack = uint32_t(node->sequenceOut);

    std::vector<uint8_t> truncatedVarint = {uint8_t(uid), uint8_t(uid >> 8), uint8_t(uid >> 16), uint8_t(uid >> 24),
                                            0x80};
    std::vector<uint8_t> overlong = sequenced(uid, next, ack, {1, 2, 3});
    overlong.resize(overlong.size() - 1); // the record claims one byte more than there is
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        NetAddress from;
    } cases[] = {
        {"empty", {}, clientAddress},
        {"three bytes", {1, 2, 3}, clientAddress},
        {"probe: the marker alone", {0xFB, 0xFC, 0xFD, 0xFE}, clientAddress},
        {"unknown type", Special(9).bytes(), clientAddress},
        {"truncated type", {0xFB, 0xFC, 0xFD, 0xFE, 0x01}, clientAddress},
        {"short disconnect", Special(3).bytes(), clientAddress},
        {"disconnect from another port", Special(3).u32(uid).bytes(), otherPort},
        {"disconnect with a wrong id", Special(3).u32(uid ^ 1).bytes(), clientAddress},
        {"connect with a 1,024-byte name",
         [] {
             Special s(0);
             s.text(u"RaxVesperil").version(5.05);
             uint32_t n = 1024;
             s.packet.doUInt(n);
             std::vector<uint8_t> filler(1024, 0x41);
             s.packet.doBytes(filler.data(), 1024);
             return s.bytes();
         }(),
         otherPort},
        {"truncated sequence", truncatedVarint, clientAddress},
        {"wrong id", sequenced(uid ^ 0x100, next, ack, {1}), clientAddress},
        {"right id, another port", sequenced(uid, next, ack, {1}), otherPort},
        {"far-ahead sequence", sequenced(uid, next + 5000, ack, {1}), clientAddress},
        {"sequence beyond 31 bits", sequenced(uid, 0xFFFFFFF0u, ack, {1}), clientAddress},
        {"acknowledges what was never sent", sequenced(uid, next, ack + 100, {1}), clientAddress},
        {"record longer than the datagram", overlong, clientAddress},
        {"bad checksum", sequenced(uid, next, ack, {9, 9}, false, 0x12345678), clientAddress},
        {"old sequence", sequenced(uid, next - 1, ack, {1}), clientAddress},
    };
    for (const auto& c : cases) {
        const size_t before = server->messages.size();
        deliver(c.bytes, c.from, serverAddress);
        server->service();
        ASSERT_EQ(server->nodes.size(), 1u) << c.what;
        EXPECT_EQ(server->messages.size(), before) << c.what;
        EXPECT_EQ(server->nodes.front()->sequenceIn, int32_t(next - 1)) << c.what;
        EXPECT_TRUE(server->nodes.front()->inQarrived.empty()) << c.what;
        takeQueued(otherPort);
    }
    // The peer is unharmed: its next messages arrive.
    client->send(patterned(700, 5));
    for (int i = 0; i < 10 && server->messages.empty(); ++i) tick();
    ASSERT_EQ(server->messages.size(), 1u);
    EXPECT_TRUE(server->messages[0] == patterned(700, 5));
}

TEST_F(NetHostTest, EndlessFragmentsDisconnectThePeerAndNoOther) {
    makeHosts();
    ASSERT_TRUE(connect());
    RecordingHost second(false, kLocalhost, u"RaxVesperil", 5.05, u"Second");
    second.sendConnect(server->connection->address);
    for (int i = 0; i < 5 && second.nodes.empty(); ++i) {
        server->service();
        second.service();
    }
    ASSERT_EQ(server->nodes.size(), 2u);
    const NetAddress serverAddress = server->connection->address;
    const NetAddress clientAddress = client->connection->address;
    server->service(); // the client's last keep-alive
    Node* node = server->nodes.front().get();
    const uint32_t first = uint32_t(node->sequenceIn + 1);
    for (uint32_t i = 0; i <= uint32_t(Node::kMaxMessageFragments); ++i)
        deliver(sequenced(client->hostUID, first + i, 0, {}, true), clientAddress, serverAddress);
    server->service();
    ASSERT_EQ(server->nodes.size(), 1u);
    EXPECT_EQ(server->nodes.front()->name, u"Second");
    EXPECT_EQ(server->disconnected, std::vector<WString>{u"Pilot"});
    client->service(); // the notice reaches the peer
    EXPECT_TRUE(client->nodes.empty());

    second.send(patterned(900, 2));
    for (int i = 0; i < 5 && server->messages.empty(); ++i) {
        second.service();
        server->service();
    }
    ASSERT_EQ(server->messages.size(), 1u);
    EXPECT_TRUE(server->messages[0] == patterned(900, 2));
}

TEST_F(NetHostTest, AMessageItsHandlerFindsMalformedDisconnectsThePeer) {
    makeHosts();
    ASSERT_TRUE(connect());
    server->markNextMessageMalformed = true;
    client->send({1, 2, 3});
    for (int i = 0; i < 5 && !server->nodes.empty(); ++i) tick();
    EXPECT_TRUE(server->nodes.empty());
    EXPECT_TRUE(client->nodes.empty());
}

TEST_F(NetHostTest, ARoleThatRemovesNodesWhileHearingOfOneIsSafe) {
    struct Greedy : RecordingHost {
        using RecordingHost::RecordingHost;
        void onDisconnect(Node* node) override {
            RecordingHost::onDisconnect(node);
            removeAllNodes();
        }
    };
    Greedy host(true, kLocalhost);
    host.maxNodes = 3;
    for (uint16_t port = 10; port < 13; ++port)
        deliver(Special(0).text(u"RaxVesperil").version(5.05).text(u"p").bytes(), NetAddress(0x7F000001, port),
                host.connection->address);
    host.service();
    answerAccepts(world, host);
    ASSERT_EQ(host.nodes.size(), 3u);
    for (int i = 0; i < 60; ++i) {
        world.advance(0.1);
        host.service();
    }
    EXPECT_TRUE(host.nodes.empty());
    EXPECT_EQ(host.disconnected.size(), 3u);
}

TEST_F(NetHostTest, PlaybackHostCountsOneNode) {
    NetHost host(NetHost::GAME_PLAYBACK, false, u"RaxVesperil", 5.05, u"");
    EXPECT_EQ(host.countNodes(), 1);
    host.maxNodes = 1;
    EXPECT_TRUE(host.isFull());
    host.maxNodes = 2;
    EXPECT_FALSE(host.isFull());
}

TEST_F(NetHostTest, IdentifiersComeFromTheInstalledSource) {
    // The repeatable source follows the shared generator's formula: from state 0 the first
    // identifier is 0x1E270026.
    testIdState() = 0;
    EXPECT_EQ(drawNetId(), 0x1E270026u);
    setNetIdSource(nullptr);
    const uint32_t a = drawNetId(), b = drawNetId();
    EXPECT_NE(a, b);
    for (uint32_t id : {a, b}) {
        EXPECT_NE(id, 0u);
        EXPECT_NE(id, NetHost::kConnectionMarker);
    }
    setNetIdSource(&repeatableNetId);
}

TEST_F(NetHostTest, ARefusalCountsOnlyFromTheHostBeingConnectedAndReachesTheRoleEscaped) {
    makeHosts();
    const NetAddress serverAddress = server->connection->address;
    const NetAddress clientAddress = client->connection->address;
    const NetAddress stranger(0x7F000001, 901);
    // Anyone may send a server REFUSE datagrams: none reaches its screen or log.
    for (int i = 0; i < 3000; ++i)
        deliver(Special(2).text(u"forged\r\n0 Server: line").bytes(), stranger, serverAddress);
    server->service();
    EXPECT_TRUE(server->refusals.empty());

    // A client the server has accepted may refuse it until it answers; the peer then leaves.
    client->sendConnect(serverAddress);
    server->service();
    ASSERT_EQ(server->nodes.size(), 1u);
    takeQueued(clientAddress);
    deliver(Special(2).text(u"Incompatible\r\ngame.\\").bytes(), clientAddress, serverAddress);
    deliver(Special(2).text(u"again").bytes(), clientAddress, serverAddress);
    server->service();
    EXPECT_EQ(server->refusals, std::vector<WString>{u"Incompatible\\x0D\\x0Agame.\\\\"});
    EXPECT_TRUE(server->nodes.empty());

    // A client hears its server's refusal with the same escapes.
    client->sendConnect(serverAddress);
    deliver(Special(2).text(WString(u"Full\n") + char16_t(0x2028) + u"x").bytes(), serverAddress, clientAddress);
    client->service();
    EXPECT_EQ(client->refusals, std::vector<WString>{u"Full\\x0A\\u2028x"});

    // Once its server has sent it the game, a REFUSE with the server's address (a forged
    // source) changes nothing: a server refuses a peer only before it joins.
    server->removeAllNodes();
    client->refusals.clear();
    ASSERT_TRUE(connect());
    tick();
    ASSERT_GT(client->nodes.front()->sequenceIn, 0);
    deliver(Special(2).text(u"Server is full.").bytes(), serverAddress, clientAddress);
    client->service();
    EXPECT_TRUE(client->refusals.empty());
    EXPECT_EQ(client->nodes.size(), 1u);
}

TEST_F(NetHostTest, LogLinesThatOutsideDatagramsCauseAreLimitedPerSecond) {
    static std::vector<WString> lines;
    lines.clear();
    world.network->consoleSink = [](const WString& line) { lines.push_back(line); };
    makeHosts();
    server->maxNodes = 0; // full: every attempt is logged, and accepted to be refused at its join
    const NetAddress serverAddress = server->connection->address;
    for (int i = 0; i < 3000; ++i)
        deliver(Special(0).text(u"RaxVesperil").version(5.05).text(u"p").bytes(),
                NetAddress(0x7F000001, uint16_t(2000 + i)), serverAddress);
    server->service();
    // Three lines for each of the first attempts of the second, none for the rest.
    EXPECT_LE(lines.size(), size_t(3 * NetHost::kMaxOutsideLinesPerSecond));
    EXPECT_GE(server->outsideLinesWithheldTotal, uint64_t(3000 - NetHost::kMaxOutsideLinesPerSecond));
    world.advance(1.0);
    lines.clear();
    deliver(Special(0).text(u"RaxVesperil").version(5.05).text(u"p").bytes(), NetAddress(0x7F000001, 1999),
            serverAddress);
    server->service();
    EXPECT_EQ(lines.size(), 3u) << "a new second has its own budget";
    world.network->consoleSink = nullptr;
}

TEST_F(NetHostTest, RecordsBeyondTheLayoutAndMessagesOfTooManyPiecesAreRefused) {
    makeHosts();
    ASSERT_TRUE(connect());
    for (int i = 0; i < 3; ++i) tick();
    server->service();
    const NetAddress serverAddress = server->connection->address;
    const NetAddress clientAddress = client->connection->address;
    const uint32_t uid = client->hostUID;
    Node* node = server->nodes.front().get();
    uint32_t next = uint32_t(node->sequenceIn + 1);
    const size_t before = server->messages.size();

    // A record longer than any piece ends its datagram: nothing of it waits or arrives.
    deliver(sequenced(uid, next, 0, patterned(513, 1)), clientAddress, serverAddress);
    server->service();
    EXPECT_EQ(server->messages.size(), before);
    EXPECT_EQ(node->sequenceIn, int32_t(next - 1));
    EXPECT_TRUE(node->inQarrived.empty());
    deliver(sequenced(uid, next++, 0, patterned(512, 1)), clientAddress, serverAddress);
    server->service();
    ASSERT_EQ(server->messages.size(), before + 1);
    EXPECT_TRUE(server->messages.back() == patterned(512, 1));

    // 4,096 pieces with more to come, then the last: the message has one piece too many.
    for (int32_t i = 0; i < Node::kMaxMessageFragments; ++i)
        deliver(sequenced(uid, next++, 0, {uint8_t(i)}, true), clientAddress, serverAddress);
    deliver(sequenced(uid, next++, 0, {0xFF}, false), clientAddress, serverAddress);
    server->service();
    EXPECT_EQ(server->messages.size(), before + 1);
    EXPECT_TRUE(server->nodes.empty());
    EXPECT_EQ(server->disconnected, std::vector<WString>{u"Pilot"});
}

TEST_F(NetHostTest, AForgedConnectGetsOneSmallDatagramAndHoldsNoPlayersPlace) {
    // A server of one place that greets every new peer with a large message, as a game's
    // initial state.
    struct Greeting : RecordingHost {
        using RecordingHost::RecordingHost;
        void onConnect(Node* node) override {
            RecordingHost::onConnect(node);
            send(patterned(4000, 7), node);
        }
    };
    Greeting host(true, kLocalhost, u"RaxVesperil", 5.05, u"host");
    host.maxNodes = 1;
    const NetAddress victim(0x7F000001, 777);
    const auto forge = [&](const NetAddress& from) {
        deliver(Special(0).text(u"RaxVesperil").version(5.05).text(u"forged").bytes(), from, host.connection->address);
    };
    // A genuine client that answers its ACCEPT; true once it has the greeting.
    const auto joins = [&](RecordingHost& player) {
        player.sendConnect(host.connection->address);
        for (int i = 0; i < 20 && player.messages.empty(); ++i) {
            host.service();
            host.sendKeepAlive();
            player.service();
            player.sendKeepAlive();
            world.advance(0.01);
        }
        return !player.messages.empty() && player.messages[0] == patterned(4000, 7);
    };

    forge(victim);
    size_t datagrams = 0, bytes = 0;
    bool counted = false;
    for (int frame = 0; frame < 600; ++frame) {
        host.service();
        counted = counted || host.countNodes() > 0 || host.isFull();
        host.sendKeepAlive();
        host.send({});
        for (const auto& d : takeQueued(victim)) {
            ++datagrams;
            bytes += d.size();
        }
        world.advance(0.01);
    }
    EXPECT_EQ(datagrams, 1u) << "the ACCEPT alone";
    EXPECT_LE(bytes, 64u) << "with the game's number and the peer's challenge, 16 bytes each";
    EXPECT_FALSE(counted) << "a peer that never answered takes no place";
    EXPECT_TRUE(host.nodes.empty()) << "the silent peer timed out";
    EXPECT_TRUE(host.connected.empty());
    EXPECT_TRUE(host.disconnected.empty()) << "the role never heard of it";

    // While forged requests wait, and while more of them come than are kept, a genuine client
    // joins the one place and gets everything, in order.
    for (uint16_t port = 1000; port < 1000 + 3 * NetHost::kMaxUnansweredNodes; ++port)
        forge(NetAddress(0x7F000001, port));
    host.service();
    EXPECT_EQ(host.nodes.size(), size_t(NetHost::kMaxUnansweredNodes));
    RecordingHost player(false, kLocalhost, u"RaxVesperil", 5.05, u"Pilot");
    ASSERT_TRUE(joins(player));
    EXPECT_EQ(host.countNodes(), 1);
    EXPECT_EQ(host.connected, std::vector<WString>{u"Pilot"});

    // The place is taken: the next request, forged or not, gets the one small ACCEPT too (the
    // join decides) and holds no place.
    world.network->emulatedQueue.clear();
    forge(victim);
    host.service();
    const auto answers = takeQueued(victim);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_LE(answers[0].size(), 64u);
    EXPECT_EQ(host.countNodes(), 1);
}

TEST_F(NetHostTest, OfTwoPeersAcceptedForTheLastPlaceTheFirstToAnswerJoins) {
    makeHosts();
    server->maxNodes = 1;
    RecordingHost second(false, kLocalhost, u"RaxVesperil", 5.05, u"Second");
    client->sendConnect(server->connection->address);
    second.sendConnect(server->connection->address);
    server->service();
    ASSERT_EQ(server->nodes.size(), 2u) << "both accepted, neither counted yet";
    EXPECT_EQ(server->countNodes(), 0);
    second.service();
    client->service();
    ASSERT_EQ(second.nodes.size(), 1u);
    second.sendKeepAlive();
    client->sendKeepAlive();
    server->service();
    EXPECT_EQ(server->connected, std::vector<WString>{u"Second"});
    EXPECT_EQ(server->nodes.size(), 1u);
    client->service();
    EXPECT_EQ(client->refusals, std::vector<WString>{netText(TXT_ERRORSERVERISFULL)});

    // A lost ACCEPT: the request repeated gets it again while the peer has not answered.
    RecordingHost third(false, kLocalhost, u"RaxVesperil", 5.05, u"Third");
    server->maxNodes = 2;
    third.sendConnect(server->connection->address);
    server->service();
    ASSERT_EQ(takeQueued(third.connection->address).size(), 1u);
    third.sendConnect(server->connection->address);
    server->service();
    EXPECT_EQ(takeQueued(third.connection->address).size(), 1u);
    EXPECT_EQ(server->nodes.size(), 2u);
}

// A proof answers one challenge of one game for one pair of identifiers, with the key of one
// player in that game: any change of them fails it, and one player's keys in two games are
// unrelated.
TEST(PlayerProof, AProofAnswersOnlyItsOwnChallengeGameAndIdentifiers) {
    const PlayerSecret secret = {7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const GameNumber game = drawGameNumber();
    const JoinChallenge challenge = drawJoinChallenge();
    const JoinProof proof = signJoin(secret, game, challenge, 11, 22);
    ASSERT_TRUE(verifyJoin(proof, game, challenge, 11, 22));
    EXPECT_EQ(proof.token, playerTokenFor(secret, game));
    EXPECT_EQ(signJoin(secret, game, drawJoinChallenge(), 11, 22).token, proof.token) << "one key in one game";
    const GameNumber otherGame = drawGameNumber();
    EXPECT_NE(playerTokenFor(secret, otherGame), proof.token) << "another game, another key";
    PlayerSecret otherSecret = secret;
    otherSecret[0] ^= 1;
    EXPECT_NE(playerTokenFor(otherSecret, game), proof.token);

    JoinProof wrongKey = proof;
    wrongKey.token = playerTokenFor(otherSecret, game);
    JoinProof wrongSignature = proof;
    wrongSignature.signature[5] ^= 0x10;
    EXPECT_FALSE(verifyJoin(wrongKey, game, challenge, 11, 22));
    EXPECT_FALSE(verifyJoin(wrongSignature, game, challenge, 11, 22));
    EXPECT_FALSE(verifyJoin(proof, otherGame, challenge, 11, 22));
    EXPECT_FALSE(verifyJoin(proof, game, drawJoinChallenge(), 11, 22));
    EXPECT_FALSE(verifyJoin(proof, game, challenge, 12, 22));
    EXPECT_FALSE(verifyJoin(proof, game, challenge, 11, 23));
    EXPECT_FALSE(verifyJoin(JoinProof{}, game, challenge, 11, 22));
}

// What a search broadcasts is the same for every player of a name; the player is known only by
// what his client proves to the server that accepted him, in his first message, which the role
// never sees. A copy of any datagram he sent, replayed from another address (as it was, or put
// under the identifier the copier's ACCEPT told), proves nothing and puts nobody out; a client
// that proves nothing joins as a newcomer.
TEST_F(NetHostTest, ARequestCarriesNothingOfThePlayerAndACopyOfHisProofProvesNothing) {
    makeHosts();
    const PlayerSecret secret = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
    const NetAddress to = server->connection->address;
    std::vector<std::vector<uint8_t>> requests;
    for (PlayerSecret mine : {secret, PlayerSecret{}, PlayerSecret{1}}) {
        client->playerSecret = mine;
        client->sendConnect(to);
        requests.push_back(takeQueued(to).at(0));
    }
    EXPECT_EQ(requests[0], requests[1]);
    EXPECT_EQ(requests[0], requests[2]);

    client->playerSecret = secret;
    std::vector<std::vector<uint8_t>> sent;
    client->sendConnect(to);
    for (int i = 0; i < 10; ++i) {
        for (auto& bytes : takeQueued(to)) {
            sent.push_back(bytes);
            deliver(bytes, client->connection->address, to);
        }
        tick();
    }
    ASSERT_EQ(server->countNodes(), 1);
    const PlayerToken token = playerTokenFor(secret, server->gameNumber);
    EXPECT_EQ(server->nodes.front()->playerToken, token);
    EXPECT_EQ(server->connected, std::vector<WString>{u"Pilot"});
    for (const auto& message : server->messages) EXPECT_NE(message.size(), size_t(NetHost::kProofBytes));

    RecordingHost thief(false, kLocalhost, u"RaxVesperil", 5.05, u"Pilot");
    uint32_t given = 0;
    for (bool respoken : {false, true})
        for (std::vector<uint8_t> bytes : sent) {
            const bool isSequenced = bytes[0] != 0xFB;
            if (respoken && isSequenced)
                for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(given >> (8 * i));
            deliver(bytes, thief.connection->address, to);
            server->service();
            for (auto& answer : takeQueued(thief.connection->address))
                if (answer.size() >= 8 + 4 + 2 && answer[4] == NetHost::MSG_ACCEPT) {
                    // The new peer's identifier follows the game's name, the version and the server's.
                    Packet accept(0, int32_t(answer.size()));
                    accept.loadForReading(answer.data(), int32_t(answer.size()));
                    uint32_t word = 0;
                    WString game;
                    double version = 0;
                    accept.doRawU32(word);
                    accept.doRawU32(word);
                    accept.doUString(game, NetHost::kMaxNameLength);
                    accept.doDouble(version);
                    accept.doRawU32(word);
                    accept.doRawU32(given);
                } else if (answer.size() >= 8 && answer[4] == NetHost::MSG_REFUSE) {
                    thief.refusals.push_back(u"refused");
                }
        }
    EXPECT_EQ(thief.refusals.size(), 1u) << "its copied proof answers another challenge";
    EXPECT_EQ(server->countNodes(), 1);
    EXPECT_EQ(server->nodes.front()->address, client->connection->address);
    EXPECT_TRUE(server->disconnected.empty());
    EXPECT_EQ(server->connected.size(), 1u);

    // An older client proves nothing: a newcomer, known by no key.
    RecordingHost older(false, kLocalhost, u"RaxVesperil", 5.05, u"Older");
    older.sendConnect(to);
    for (int i = 0; i < 5; ++i) {
        server->service();
        older.service();
        older.sendKeepAlive();
        world.advance(0.01);
    }
    ASSERT_EQ(server->countNodes(), 2);
    EXPECT_FALSE(isPlayerToken(server->nodes.back()->playerToken));
}

// A second program of a player in the game is refused in words while the first is heard from;
// once the first has gone silent, the same player's join takes its place, also in a full game.
// The host's own player is in his game from its start: his key joins from his client alone.
TEST_F(NetHostTest, AJoinOfAPlayerInTheGameIsRefusedWhileHeIsHeardAndTakesOverOnceHeIsSilent) {
    makeHosts();
    const PlayerSecret secret = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    server->maxNodes = 4;
    client->playerSecret = secret;
    ASSERT_TRUE(connect());
    const auto quietly = [&](double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            world.advance(0.25);
            server->service();
        }
    };

    RecordingHost second(false, kLocalhost, u"RaxVesperil", 5.05, u"Pilot");
    second.playerSecret = secret;
    tryJoin(second);
    EXPECT_EQ(second.refusals, std::vector<WString>{u"This player is already in the game."});
    EXPECT_TRUE(second.nodes.empty());
    ASSERT_EQ(server->countNodes(), 1);
    EXPECT_EQ(server->nodes.front()->address, client->connection->address);
    EXPECT_TRUE(server->disconnected.empty());

    // The first goes silent in a full game: his next program is let in and takes his place.
    server->maxNodes = 1;
    quietly(2.0);
    RecordingHost again(false, kLocalhost, u"RaxVesperil", 5.05, u"Pilot");
    again.playerSecret = secret;
    tryJoin(again);
    EXPECT_TRUE(again.refusals.empty());
    ASSERT_EQ(server->countNodes(), 1);
    EXPECT_EQ(server->nodes.front()->address, again.connection->address);
    EXPECT_EQ(server->disconnected, std::vector<WString>{u"Pilot"});
    client->service();
    EXPECT_TRUE(client->nodes.empty()) << "the silent connection was told";

    // The host's own player: another program of his is refused, however long his client is silent.
    const PlayerSecret host = {42};
    server->setOwnPlayer(host);
    server->ownClientAddress = again.connection->address;
    server->removeAllNodes();
    server->maxNodes = 4;
    again.nodes.clear();
    again.playerSecret = host;
    tryJoin(again);
    ASSERT_EQ(server->countNodes(), 1) << "his client joins";
    quietly(3.0);
    RecordingHost copy(false, kLocalhost, u"RaxVesperil", 5.05, u"host");
    copy.playerSecret = host;
    tryJoin(copy);
    EXPECT_EQ(copy.refusals, std::vector<WString>{u"This player is already in the game."});
    ASSERT_EQ(server->countNodes(), 1);
    EXPECT_EQ(server->nodes.front()->address, again.connection->address);
}

// A full game accepts every request and decides at the join, once it knows who asks: a second
// program of a player in the game (the host's own too) reads that he is in the game already, a
// stranger and a client that proves nothing that the game is full; nobody in it is put out.
TEST_F(NetHostTest, AFullGameTellsAPlayingPlayersSecondProgramWhyAndOthersThatItIsFull) {
    const PlayerSecret secret = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3};
    for (const bool hostsOwnPlayer : {false, true}) {
        SCOPED_TRACE(hostsOwnPlayer ? "the host's own player" : "a player who joined");
        makeHosts();
        server->maxNodes = 1;
        client->playerSecret = secret;
        if (hostsOwnPlayer) {
            server->setOwnPlayer(secret);
            server->ownClientAddress = client->connection->address;
        }
        ASSERT_TRUE(connect());
        const struct {
            PlayerSecret secret;
            const char16_t* told;
        } joiners[] = {
            {secret, u"This player is already in the game."},
            {PlayerSecret{8}, u"Server is full."},
            {PlayerSecret{}, u"Server is full."}, // proves nothing
        };
        for (const auto& j : joiners) {
            RecordingHost joiner(false, kLocalhost, u"RaxVesperil", 5.05, u"Pilot");
            joiner.playerSecret = j.secret;
            tryJoin(joiner);
            tick();
            EXPECT_EQ(joiner.refusals, std::vector<WString>{j.told});
            EXPECT_TRUE(joiner.nodes.empty());
        }
        ASSERT_EQ(server->countNodes(), 1);
        EXPECT_EQ(server->nodes.size(), 1u) << "nobody waits after his refusal";
        EXPECT_EQ(server->nodes.front()->address, client->connection->address);
        EXPECT_TRUE(server->disconnected.empty());
        EXPECT_EQ(client->nodes.size(), 1u);
    }
}

// A search (a request to the broadcast address) goes on past a refusal: the host that refused
// is not heard again (its ACCEPT is not taken, its refusal not repeated), the role hears no
// refusal, and the first one's words are kept; a join refused after its ACCEPT leaves the
// server's node without ending the client. Once a server has sent the game, nothing refuses it.
TEST_F(NetHostTest, ASearchRemembersWhoRefusedItAndGoesOnWithTheOthers) {
    makeHosts();
    const NetAddress me = client->connection->address;
    client->sendConnect(NetAddress(0xFFFFFFFF, 23016));
    world.network->emulatedQueue.clear();
    const NetAddress full(0xC0A80105, 23016), old(0xC0A80106, 23016), open(0xC0A80107, 23016),
        other(0xC0A80108, 23016);
    const auto accept = [&](const NetAddress& from, double version, uint32_t serverUID) {
        deliver(Special(1).text(u"RaxVesperil").version(version).u32(serverUID).u32(0x5678).bytes(), from, me);
        client->service();
    };
    deliver(Special(2).text(u"Server is\nfull.").bytes(), full, me);
    client->service();
    accept(old, 4.0, 0x2222);
    accept(full, 5.05, 0x1111);
    deliver(Special(2).text(u"again").bytes(), full, me);
    client->service();
    EXPECT_TRUE(client->nodes.empty()) << "neither a refusing host's ACCEPT nor an older game's";
    EXPECT_TRUE(client->refusals.empty()) << "the search goes on";
    ASSERT_TRUE(client->searchRefused());
    EXPECT_EQ(client->firstSearchRefusal(), u"Server is\\x0Afull.");

    // A game that accepts and then refuses the join: its node leaves, marked so for the role.
    accept(open, 5.05, 0x3333);
    ASSERT_EQ(client->nodes.size(), 1u);
    deliver(Special(2).text(u"This player is already in the game.").bytes(), open, me);
    client->service();
    EXPECT_TRUE(client->nodes.empty());
    EXPECT_EQ(client->disconnected, std::vector<WString>{u"ServerPlayer"});
    accept(open, 5.05, 0x3333);
    EXPECT_TRUE(client->nodes.empty());

    // Another game takes the player; once it has sent the game, no REFUSE counts, its own or
    // another's, and the first refusal stays the one kept.
    accept(other, 5.05, 0x4444);
    ASSERT_EQ(client->nodes.size(), 1u);
    deliver(sequenced(0x4444, 1, 0, {}), other, me);
    client->service();
    ASSERT_GT(client->nodes.front()->sequenceIn, 0);
    deliver(Special(2).text(u"forged").bytes(), other, me);
    deliver(Special(2).text(u"late").bytes(), NetAddress(0xC0A80109, 23016), me);
    client->service();
    EXPECT_EQ(client->nodes.size(), 1u);
    EXPECT_TRUE(client->refusals.empty());
    EXPECT_EQ(client->firstSearchRefusal(), u"Server is\\x0Afull.");

    // A join to one named server is not a search: its refusal ends it.
    RecordingHost named(false, kLocalhost, u"RaxVesperil", 5.05, u"Pilot");
    named.sendConnect(server->connection->address);
    deliver(Special(2).text(u"Server is full.").bytes(), server->connection->address, named.connection->address);
    named.service();
    EXPECT_EQ(named.refusals, std::vector<WString>{u"Server is full."});
    EXPECT_FALSE(named.searchRefused());
}
