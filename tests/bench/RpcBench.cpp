// 1,000 remote procedure calls per frame with three arguments each (an int, a float and an
// object): the call machinery (stub, send decision, encoding into the command stream, local
// run, then the receiving role's decoding, checks and run) against the floor of the same
// bytes written and read through the packet alone with the operation called directly; each on
// its own, and both in turns (the ratio to read).
#include <benchmark/benchmark.h>

#include <memory>

#include "net/Client.h"
#include "net/NetRoot.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "object/ObjectList.h"
#include "object/RpcCall.h"

#include "InTurns.h"

namespace {

constexpr int kCallsPerFrame = 1000;

class BenchTarget : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void local_hit(int32_t amount, float scale, BenchTarget* from) {
        total += amount;
        weight += scale;
        if (from) ++hitsFromOthers;
    }
    int64_t total = 0;
    float weight = 0.0f;
    int32_t hitsFromOthers = 0;
};
QOV_DECLARE_RPC(BenchTargetRpcHit, &BenchTarget::local_hit, RPC::BOTH_SIDES);

QOV_RUNTIME_CLASS(BenchTarget, QovBase, &qovFactory<BenchTarget>)
QOV_RPC_CLASS(BenchTargetRpcHit, 0x0BE7C411)

class BenchServer : public Server {
public:
    BenchServer() : Server(GAME_LAN, 4, u"RaxVesperil", 5.05, u"bench", 0.001) {}
    NetRoot* createRootObject() override { return new NetRoot(); }
};

class BenchClient : public Client {
public:
    BenchClient() : Client(GAME_LAN, u"RaxVesperil", 5.05, u"bench", 0.001) {}
};

// A server and a client that both know two targets under the same UIDs.
struct Game {
    ObjectList list;
    ObjectList* previous = ObjectList::current();
    std::unique_ptr<BenchServer> server;
    std::unique_ptr<BenchClient> client;
    BenchTarget* serverTarget[2] = {};
    BenchTarget* clientTarget[2] = {};
    Game() {
        ObjectList::setCurrent(&list);
        server = std::make_unique<BenchServer>();
        client = std::make_unique<BenchClient>();
        for (NetRole* role : {static_cast<NetRole*>(server.get()), static_cast<NetRole*>(client.get())}) {
            const RoleRunningScope running(role);
            role->nextObjectUID = 100;
            for (int i = 0; i < 2; ++i) {
                auto* t = new BenchTarget();
                role->registerObject(t, 0);
                role->BasicLink::addChild(t);
                (role == server.get() ? serverTarget : clientTarget)[i] = t;
            }
        }
        server->commands.resetToWrite();
        client->nodes.push_back(std::make_unique<Node>(client.get()));
    }
    ~Game() {
        server.reset();
        client.reset();
        ObjectList::setCurrent(previous);
    }
};

// One frame of calls: the server's stubs, then the client's reading and running of the frame's
// command stream. False when the client refused them.
bool callsFrame(Game& game, Packet& received) {
    {
        const RoleRunningScope running(game.server.get());
        for (int i = 0; i < kCallsPerFrame; ++i)
            BenchTargetRpcHit::call(game.serverTarget[0], i, 0.5f, game.serverTarget[1]);
    }
    Packet& out = game.server->commands;
    received.loadForReading(out.data(), out.size());
    received.peer = game.client->nodes.front().get();
    out.resetToWrite();
    {
        const RoleRunningScope running(game.client.get());
        game.client->NetRole::handleMessage(&received);
    }
    return !received.hasError();
}

// The floor of one frame: the same command bytes through the packet alone, the operation
// called directly.
void floorFrame(Game& game, Packet& out, Packet& in) {
    const uint32_t classIndex = static_cast<uint32_t>(BenchTargetRpcHit::classRecord.classIndex);
    for (int i = 0; i < kCallsPerFrame; ++i) {
        uint8_t code = 3;
        uint32_t cls = classIndex;
        uint32_t target = uint32_t(game.serverTarget[0]->objectUID);
        int32_t amount = i;
        float scale = 0.5f;
        uint32_t from = uint32_t(game.serverTarget[1]->objectUID);
        out.doBits(code, 2);
        out.doUInt(cls);
        out.doUInt(target);
        out.doInt(amount);
        out.doHalf(scale);
        out.doUInt(from);
        game.serverTarget[0]->local_hit(amount, scale, game.serverTarget[1]);
    }
    in.loadForReading(out.data(), out.size());
    out.resetToWrite();
    while (in.getPosition() < in.getLength()) {
        uint8_t code = 0;
        uint32_t cls = 0, target = 0, from = 0;
        int32_t amount = 0;
        float scale = 0.0f;
        in.doBits(code, 2);
        in.doUInt(cls);
        in.doUInt(target);
        in.doInt(amount);
        in.doHalf(scale);
        in.doUInt(from);
        game.clientTarget[target & 1]->local_hit(amount, scale, game.clientTarget[from & 1]);
    }
}

void BM_RpcCalls(benchmark::State& state) {
    Game game;
    Packet received(Packet::FLAG_COMMANDS, -1);
    for (auto _ : state)
        if (!callsFrame(game, received)) state.SkipWithError("the client refused the calls");
    state.SetItemsProcessed(state.iterations() * kCallsPerFrame);
    state.counters["bytes/call"] = benchmark::Counter(double(received.getLength()) / kCallsPerFrame);
    benchmark::DoNotOptimize(game.clientTarget[0]->total);
}
BENCHMARK(BM_RpcCalls);

void BM_RpcCallsPacketFloor(benchmark::State& state) {
    Game game;
    Packet out(Packet::FLAG_COMMANDS, -1);
    Packet in(Packet::FLAG_COMMANDS, -1);
    for (auto _ : state) floorFrame(game, out, in);
    state.SetItemsProcessed(state.iterations() * kCallsPerFrame);
    state.counters["bytes/call"] = benchmark::Counter(double(in.getLength()) / kCallsPerFrame);
    benchmark::DoNotOptimize(game.clientTarget[0]->total);
}
BENCHMARK(BM_RpcCallsPacketFloor);

// Both in turns, ten frames a round: the ratio of the calls to their floor on the same machine.
void BM_RpcCallsAgainstPacketFloor(benchmark::State& state) {
    constexpr int kFramesPerRound = 10;
    Game game;
    Packet received(Packet::FLAG_COMMANDS, -1);
    Packet out(Packet::FLAG_COMMANDS, -1);
    Packet in(Packet::FLAG_COMMANDS, -1);
    bool refused = false;
    compareInTurns(
        state, "calls",
        [&] {
            for (int i = 0; i < kFramesPerRound; ++i) refused |= !callsFrame(game, received);
        },
        "floor",
        [&] {
            for (int i = 0; i < kFramesPerRound; ++i) floorFrame(game, out, in);
        });
    if (refused) state.SkipWithError("the client refused the calls");
    state.SetItemsProcessed(state.iterations() * kCallsPerFrame * kFramesPerRound);
    benchmark::DoNotOptimize(game.clientTarget[0]->total);
}
BENCHMARK(BM_RpcCallsAgainstPacketFloor)->Unit(benchmark::kMillisecond);

} // namespace
