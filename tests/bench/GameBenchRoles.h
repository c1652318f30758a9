// The roles and screen engine that the gameplay benchmarks run a solo game on: a server whose
// root is the game's own, its client, and an engine that steps a fixed frame.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <memory>

#include "FixedScreenEngine.h"
#include "controller/MyRootObject.h"
#include "net/Client.h"
#include "net/NetConnection.h"
#include "net/Server.h"

namespace game_bench {

class BenchServer : public Server {
public:
    BenchServer() : Server(GAME_LOCAL, 4, u"RaxVesperil", 5.05, u"bench", 0.001) {}
    NetRoot* createRootObject() override { return new MyRootObject(); }
};

class BenchClient : public Client {
public:
    BenchClient() : Client(GAME_LOCAL, u"RaxVesperil", 5.05, u"bench", 0.001) {}
};

// The engine that steps a fixed frame.
using BenchEngine = FixedScreenEngine;

// A server started on the emulated localhost port and its client connecting to it.
inline void startRoles(std::unique_ptr<BenchServer>& server, std::unique_ptr<BenchClient>& client, uint16_t port) {
    server = std::make_unique<BenchServer>();
    server->connection = new NetConnection(NetAddress(0x7F000001, port));
    server->bOwnsConnection = true;
    server->start();
    client = std::make_unique<BenchClient>();
    client->connection = new NetConnection(NetAddress(0x7F000001, port));
    client->bOwnsConnection = true;
    client->start(server->connection->address);
}

// Runs the game's frame once per benchmark iteration and returns the process CPU seconds of one
// frame, with the per-frame figures set as counters (milliseconds and the share of the 60 Hz
// frame `frame` seconds long).
template <class Game> double cpuPerFrame(benchmark::State& state, Game& game, double frame) {
    double cpu = 0.0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        game.frame();
        cpu += double(std::clock() - start) / CLOCKS_PER_SEC;
    }
    const double perFrame = cpu / double(state.iterations());
    state.counters["ms_per_frame"] = perFrame * 1000.0;
    state.counters["ratio_to_16.7ms"] = perFrame / frame;
    return perFrame;
}

} // namespace game_bench
