// Reliable ordered delivery over loopback, side by side: our host (over real sockets and
// over the emulated localhost), ENet sending the same messages reliably, and plain
// sendto/recvfrom of the same payloads as the floor. Two shapes: batches of 100-byte messages
// (each iteration sends a batch and pumps both ends until the receiver has every message),
// and one message of 1, 10 or 94 KB per tick (a game's state update: sent, then both ends
// pumped until it has arrived). Counters: messages per second (items_per_second) and bytes on
// the wire per message (UDP payload + 28 header bytes per datagram, both directions,
// acknowledgements included). The per-tick shape also runs ours and ENet in turns, the ratio
// to read.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/MemoryIniFile.h"
#include "files/MemoryBlock.h"
#include "net/NetConnection.h"
#include "net/NetHost.h"
#include "net/QovNetwork.h"
#include "object/ObjectList.h"
#include "plat/UdpSocket.h"

#include "InTurns.h"

namespace {

constexpr int kBatch = 100;
constexpr int kMessageBytes = 100;
constexpr uint32_t kLoopback = 0x7F000001;

std::vector<uint8_t> payload(int n = kMessageBytes) {
    std::vector<uint8_t> bytes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) bytes[size_t(i)] = static_cast<uint8_t>(i * 13);
    return bytes;
}

class CountingHost : public NetHost {
public:
    explicit CountingHost(bool server) : NetHost(GAME_LAN, server, u"RaxVesperil", 5.05, u"bench") {
        connection = new NetConnection(NetAddress(kLoopback, 0));
        bOwnsConnection = true;
        maxNodes = 1;
    }
    void handleMessage(Packet* message) override {
        if (message->size() == messageBytes) ++received;
    }
    int64_t wireBytes() {
        const StatsBucket& current = connection->getStatsBucket();
        return int64_t(connection->statsTotal.bytesOut) + current.bytesOut;
    }
    int64_t datagramsOut() {
        const StatsBucket& current = connection->getStatsBucket();
        return int64_t(connection->statsTotal.packetsOut) + current.packetsOut;
    }
    int64_t received = 0;
    int32_t messageBytes = kMessageBytes;
};

// Our host's server and client over loopback, connected. messageBytes 0: batches of 100-byte
// messages; otherwise one message of that size per tick.
struct HostPair {
    ObjectList list;
    ObjectList* previousList = ObjectList::current();
    MemoryIniFile config{MemoryBlock()};
    std::unique_ptr<QovNetwork> network;
    std::unique_ptr<CountingHost> server, client;
    Node* toServer = nullptr;
    Node* toClient = nullptr;
    int batch = kBatch;
    Packet message;
    Packet empty;
    int64_t sent = 0;
    int64_t bytesBefore = 0;

    HostPair(bool emulate, int messageBytes) {
        ObjectList::setCurrent(&list);
        config.setBool(u"QovNetwork", u"bEmulateLocalhost", emulate);
        network = std::make_unique<QovNetwork>(config, nullptr);
        server = std::make_unique<CountingHost>(true);
        client = std::make_unique<CountingHost>(false);
        client->sendConnect(server->connection->address);
        for (int i = 0; i < 1000 && (server->nodes.empty() || client->nodes.empty()); ++i) {
            server->service();
            client->service();
        }
        if (!connected()) return;
        toServer = client->nodes.front().get();
        toClient = server->nodes.front().get();
        batch = messageBytes > 0 ? 1 : kBatch;
        if (messageBytes > 0) server->messageBytes = messageBytes;
        const std::vector<uint8_t> bytes = payload(server->messageBytes);
        message.doBytes(const_cast<uint8_t*>(bytes.data()), server->messageBytes);
        bytesBefore = wireBytes();
    }
    ~HostPair() {
        client.reset();
        server.reset();
        network.reset();
        ObjectList::setCurrent(previousList);
    }
    bool connected() const { return !server->nodes.empty() && !client->nodes.empty(); }
    int64_t wireBytes() { return server->wireBytes() + client->wireBytes(); }
    // Datagrams both ends sent: the pieces and the receiver's acknowledgements.
    int64_t datagrams() { return server->datagramsOut() + client->datagramsOut(); }
    // One tick: the batch (or the message) sent, then both ends pumped until it has arrived.
    void tick() {
        for (int i = 0; i < batch; ++i) client->sendToPeer(message, toServer);
        sent += batch;
        while (server->received < sent) {
            server->service();
            server->sendToPeer(empty, toClient); // the receiver's tick: acknowledgements ride on it
            client->service();
        }
    }
};

void hostBench(benchmark::State& state, bool emulate, int messageBytes = 0) {
    HostPair pair(emulate, messageBytes);
    if (!pair.connected()) {
        state.SkipWithError("no handshake");
        return;
    }
    for (auto _ : state) pair.tick();
    state.SetItemsProcessed(pair.sent);
    state.counters["wire_bytes_per_msg"] = static_cast<double>(pair.wireBytes() - pair.bytesBefore) / double(pair.sent);
}

void BM_NetHostReliableSockets(benchmark::State& state) { hostBench(state, false); }
void BM_NetHostReliableEmulated(benchmark::State& state) { hostBench(state, true); }

void BM_NetHostPerTickSockets(benchmark::State& state) { hostBench(state, false, int(state.range(0))); }

// ENet's server and client over loopback, connected; the same two shapes.
struct EnetPair {
    ENetHost* server = nullptr;
    ENetHost* client = nullptr;
    ENetPeer* peer = nullptr;
    bool bConnected = false;
    int batch = kBatch;
    std::vector<uint8_t> bytes;
    int64_t sent = 0, received = 0;
    int64_t bytesBefore = 0;

    explicit EnetPair(int messageBytes) {
        enet_initialize();
        ENetAddress address{};
        address.host = ENET_HOST_TO_NET_32(kLoopback);
        address.port = 0;
        server = enet_host_create(&address, 1, 1, 0, 0);
        client = enet_host_create(nullptr, 1, 1, 0, 0);
        ENetAddress serverAddress{};
        serverAddress.host = ENET_HOST_TO_NET_32(kLoopback);
        serverAddress.port = server->address.port;
        peer = enet_host_connect(client, &serverAddress, 1, 0);
        ENetEvent event;
        for (int i = 0; i < 100000 && !bConnected; ++i) {
            while (enet_host_service(server, &event, 0) > 0) {}
            while (enet_host_service(client, &event, 0) > 0)
                if (event.type == ENET_EVENT_TYPE_CONNECT) bConnected = true;
        }
        batch = messageBytes > 0 ? 1 : kBatch;
        bytes = payload(messageBytes > 0 ? messageBytes : kMessageBytes);
        bytesBefore = wire();
    }
    ~EnetPair() {
        enet_host_destroy(client);
        enet_host_destroy(server);
        enet_deinitialize();
    }
    int64_t wire() const { return int64_t(server->totalSentData) + client->totalSentData + 28 * datagrams(); }
    int64_t datagrams() const { return int64_t(server->totalSentPackets) + client->totalSentPackets; }
    void tick() {
        ENetEvent event;
        for (int i = 0; i < batch; ++i)
            enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(client);
        sent += batch;
        while (received < sent) {
            while (enet_host_service(server, &event, 0) > 0) {
                if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    ++received;
                    enet_packet_destroy(event.packet);
                }
            }
            while (enet_host_service(client, &event, 0) > 0) {}
        }
    }
};

void enetBench(benchmark::State& state, int messageBytes) {
    EnetPair pair(messageBytes);
    if (!pair.bConnected) {
        state.SkipWithError("no ENet connection");
        return;
    }
    for (auto _ : state) pair.tick();
    state.SetItemsProcessed(pair.sent);
    state.counters["wire_bytes_per_msg"] = static_cast<double>(pair.wire() - pair.bytesBefore) / double(pair.sent);
}

void BM_EnetReliable(benchmark::State& state) { enetBench(state, 0); }
void BM_EnetPerTick(benchmark::State& state) { enetBench(state, int(state.range(0))); }

// One message per tick through our host and through ENet in turns, ticks of about 100 KB a
// round: "ratio" is our time over ENet's, so our rate is 1 / ratio of ENet's. The formats cut
// a message into pieces of different sizes (ours at most 512 bytes), so the cost of a datagram
// is read as well: "<name>_datagrams" are the datagrams both ends sent in a round (pieces and
// acknowledgements), "<name>_us_per_datagram" the round's CPU time over them, and
// "datagram_ratio" ours over ENet's.
void BM_NetHostPerTickAgainstEnet(benchmark::State& state) {
    const int messageBytes = int(state.range(0));
    const int ticksPerRound = std::max(1, 100000 / messageBytes);
    HostPair ours(false, messageBytes);
    EnetPair enet(messageBytes);
    if (!ours.connected() || !enet.bConnected) {
        state.SkipWithError("no connection");
        return;
    }
    const int64_t oursBefore = ours.datagrams();
    const int64_t enetBefore = enet.datagrams();
    compareInTurns(
        state, "host",
        [&] {
            for (int i = 0; i < ticksPerRound; ++i) ours.tick();
        },
        "enet",
        [&] {
            for (int i = 0; i < ticksPerRound; ++i) enet.tick();
        });
    state.counters["rate_vs_enet"] = 1.0 / state.counters["ratio"];
    const double rounds = double(state.iterations());
    const double oursDatagrams = double(ours.datagrams() - oursBefore) / rounds;
    const double enetDatagrams = double(enet.datagrams() - enetBefore) / rounds;
    state.counters["host_datagrams"] = oursDatagrams;
    state.counters["enet_datagrams"] = enetDatagrams;
    const double oursPer = state.counters["host_us"] / oursDatagrams;
    const double enetPer = state.counters["enet_us"] / enetDatagrams;
    state.counters["host_us_per_datagram"] = oursPer;
    state.counters["enet_us_per_datagram"] = enetPer;
    state.counters["datagram_ratio"] = oursPer / enetPer;
    state.SetItemsProcessed(ours.sent);
}

void BM_PlainSendtoRecvfrom(benchmark::State& state) {
    int32_t error = 0;
    std::unique_ptr<plat::UdpSocket> a = plat::openUdpSocket(error), b = plat::openUdpSocket(error);
    uint32_t host = 0;
    uint16_t portB = 0;
    if (!a || !b || b->setNonBlocking() || a->setNonBlocking() || b->setReceiveBufferSize(0x40000) ||
        a->bind(kLoopback, 0) || b->bind(kLoopback, 0) || b->getLocalAddress(host, portB)) {
        state.SkipWithError("no sockets");
        return;
    }
    const std::vector<uint8_t> bytes = payload();
    std::vector<uint8_t> buffer(2048);
    int64_t sent = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) a->sendTo(bytes.data(), kMessageBytes, kLoopback, portB);
        int got = 0;
        uint32_t from = 0;
        uint16_t fromPort = 0;
        while (got < kBatch)
            if (b->receiveFrom(buffer.data(), int32_t(buffer.size()), from, fromPort) > 0) ++got;
        sent += kBatch;
    }
    state.SetItemsProcessed(sent);
    state.counters["wire_bytes_per_msg"] = kMessageBytes + 28;
}

} // namespace

BENCHMARK(BM_NetHostReliableSockets);
BENCHMARK(BM_NetHostReliableEmulated);
BENCHMARK(BM_EnetReliable);
BENCHMARK(BM_PlainSendtoRecvfrom);
BENCHMARK(BM_NetHostPerTickSockets)->Arg(1024)->Arg(10240)->Arg(96256);
BENCHMARK(BM_EnetPerTick)->Arg(1024)->Arg(10240)->Arg(96256);
BENCHMARK(BM_NetHostPerTickAgainstEnet)->Arg(1024)->Arg(10240)->Arg(96256)->Unit(benchmark::kMicrosecond);
