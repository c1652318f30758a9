// The master server on loopback with 1,000 simulated games, each on its own UDP socket.
// One iteration: every game registers (a heartbeat asking for a reply) and reads its
// REGISTERED; the server pairs them (500 pairs, 1,000 MATCH datagrams, read by the games);
// every game unregisters. Beside it, the floor: a plain socket that answers each of the same
// 1,000 heartbeats with a 5-byte datagram and does nothing else. Counters: registrations and
// matches per second. MasterServerMemory: heap bytes the server holds per registration
// with 1,000 and 100,000 registrations (no sockets).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "MasterServer.h"
#include "MasterServerEndpoint.h"
#include "net/MasterMessage.h"
#include "plat/UdpSocket.h"
#include "wire/Packet.h"

namespace {

constexpr int kGames = 1000;
constexpr uint32_t kLoopback = 0x7F000001;

struct Game {
    std::unique_ptr<plat::UdpSocket> socket;
    NetAddress address;
};

std::vector<Game> openGames() {
    std::vector<Game> games(kGames);
    for (Game& g : games) {
        int32_t error = 0;
        g.socket = plat::openUdpSocket(error);
        g.socket->setNonBlocking();
        g.socket->setReceiveBufferSize(1 << 16);
        g.socket->bind(kLoopback, 0);
        uint32_t a = 0;
        uint16_t p = 0;
        g.socket->getLocalAddress(a, p);
        g.address = NetAddress(a, p);
    }
    return games;
}

std::vector<uint8_t> bytesOf(MasterMessage m) {
    Packet p(0, 256);
    m.write(p);
    return std::vector<uint8_t>(p.data(), p.data() + p.size());
}

MasterMessage registration() {
    MasterMessage m;
    m.type = MasterMessage::HEARTBEAT;
    m.bReplyRequested = true;
    m.productTag = u"RaxVesperil";
    m.version = 5.05;
    return m;
}

// Reads every datagram waiting at the games; returns how many there were.
int drain(std::vector<Game>& games, size_t first = 0, size_t end = kGames) {
    uint8_t buffer[2048];
    int got = 0;
    for (size_t i = first; i < end; ++i) {
        Game& g = games[i];
        uint32_t a = 0;
        uint16_t p = 0;
        while (g.socket->receiveFrom(buffer, sizeof buffer, a, p) >= 0) ++got;
    }
    return got;
}

void BM_MasterServerRegisterMatch(benchmark::State& state) {
    std::vector<Game> games = openGames();
    MasterServerEndpoint endpoint;
    WString error;
    if (!endpoint.open(NetAddress(kLoopback, 0), error)) {
        state.SkipWithError("cannot bind");
        return;
    }
    MasterServerSettings settings;
    MasterServer server(
        settings, [&](const Packet& d, const NetAddress& to) { endpoint.send(d, to); }, nullptr);
    const NetAddress master = endpoint.localAddress();
    const std::vector<uint8_t> heartbeat = bytesOf(registration());
    MasterMessage u;
    u.type = MasterMessage::UNREGISTER;
    const std::vector<uint8_t> unregister = bytesOf(u);
    double now = 0.0;
    int64_t registered = 0, matched = 0;
    for (auto _ : state) {
        int replies = 0;
        // In batches, so that the socket queues never overflow.
        for (size_t first = 0; first < games.size(); first += 100) {
            for (size_t i = first; i < first + 100; ++i)
                games[i].socket->sendTo(heartbeat.data(), int32_t(heartbeat.size()), master.hostAddress(),
                                        master.hostPort());
            for (int tries = 0; tries < 10000 && replies < int(first + 100); ++tries) {
                endpoint.pump(server, now);
                replies += drain(games, first, first + 100);
            }
        }
        now += 1.0; // past the delay before a match
        int matches = 0;
        for (int tries = 0; tries < 10000 && matches < kGames; ++tries) {
            endpoint.pump(server, now);
            matches += drain(games);
        }
        for (size_t first = 0; first < games.size(); first += 100) {
            for (size_t i = first; i < first + 100; ++i)
                games[i].socket->sendTo(unregister.data(), int32_t(unregister.size()), master.hostAddress(),
                                        master.hostPort());
            for (int tries = 0; tries < 100 && server.registrationCount() > kGames - first - 100; ++tries)
                endpoint.pump(server, now);
        }
        registered += replies;
        matched += matches / 2;
        now += 1.0;
    }
    state.counters["registrations_per_s"] = benchmark::Counter(double(registered), benchmark::Counter::kIsRate);
    state.counters["matches_per_s"] = benchmark::Counter(double(matched), benchmark::Counter::kIsRate);
    state.counters["left"] = double(server.registrationCount());
}
BENCHMARK(BM_MasterServerRegisterMatch)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same heartbeats answered by a socket that only replies.
void BM_MasterServerFloorEcho(benchmark::State& state) {
    std::vector<Game> games = openGames();
    int32_t error = 0;
    std::unique_ptr<plat::UdpSocket> echo = plat::openUdpSocket(error);
    echo->setNonBlocking();
    echo->setReceiveBufferSize(1 << 20);
    echo->bind(kLoopback, 0);
    uint32_t ea = 0;
    uint16_t ep = 0;
    echo->getLocalAddress(ea, ep);
    const std::vector<uint8_t> heartbeat = bytesOf(registration());
    const uint8_t reply[5] = {0x02, 0x00, 0x00, 0xA0, 0x40};
    int64_t answered = 0;
    for (auto _ : state) {
        int replies = 0;
        for (size_t first = 0; first < games.size(); first += 100) {
            for (size_t i = first; i < first + 100; ++i)
                games[i].socket->sendTo(heartbeat.data(), int32_t(heartbeat.size()), ea, ep);
            for (int tries = 0; tries < 10000 && replies < int(first + 100); ++tries) {
                uint8_t buffer[2048];
                uint32_t a = 0;
                uint16_t p = 0;
                for (int n; (n = echo->receiveFrom(buffer, sizeof buffer, a, p)) >= 0;) echo->sendTo(reply, 5, a, p);
                replies += drain(games, first, first + 100);
            }
        }
        answered += replies;
    }
    state.counters["registrations_per_s"] = benchmark::Counter(double(answered), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MasterServerFloorEcho)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MasterServerMemory(benchmark::State& state) {
    const int count = int(state.range(0));
    double perRegistration = 0.0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        {
            MasterServerSettings settings;
            settings.maxRegistrations = count;
            MasterServer server(
                settings, [](const Packet&, const NetAddress&) {}, nullptr);
            MasterMessage m = registration();
            Packet p(0, 256);
            m.write(p);
            for (int i = 0; i < count; ++i)
                server.receive(p.data(), p.size(), NetAddress(0x0A000000u + uint32_t(i / 60000), 1 + i % 60000), 0.0);
            perRegistration = double(mallinfo2().uordblks - before) / count;
            benchmark::DoNotOptimize(server.registrationCount());
        }
    }
    state.counters["heap_bytes_per_registration"] = perRegistration;
    state.counters["heap_MiB_total"] = perRegistration * count / (1024.0 * 1024.0);
}
BENCHMARK(BM_MasterServerMemory)->Arg(1000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
