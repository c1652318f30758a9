// One player of the two-process match-making test: `net_match MASTER_PORT DUMPFILE`, run
// twice against the local master server, each process with its own user-data folder
// (QOV_TEST_ENGINE_FOLDER) and the headless backends. Each opens the match-making screen for
// an internet game on the real clock and real sockets, registers, is matched, probes and
// plays the replica game that stands in for the game. The host waits until the game has
// settled and its heartbeats have reported both players, then sends a last notice and
// writes its server's structural dump; the other player writes its client's dump when the
// notice runs there and leaves. The test compares the two dumps.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "NetManagerFixture.h"
#include "net/RoleRunningScope.h"
#include "netgame/ClientListener.h"
#include "plat/detail/BackendTable.h"

namespace {

constexpr double kGiveUpSeconds = 40.0;

class MatchPeer : public NetManagerFixture {
public:
    void TestBody() override {}
    // The engine starts on the real clock: real sockets and another process set the pace.
    void start() {
        plat::setClock(&plat::detail::monotonicClock());
        SetUp();
    }
    void stop() { TearDown(); }

    int run(int masterPort, const char* dumpFile) {
        setMasterAddress(NetAddress(0x7F000001, masterPort));
        record.maxPlayers = 3; // room for a third: the host keeps reporting its count
        started_ = seconds();
        last_ = started_;
        open(NetHost::GAME_INTERNET);
        if (!runWhile([&] { return manager->state != ContextNetManager::PLAY; })) return fail("never reached play");
        std::fprintf(stderr, "reached play as %s\n", manager->bHostHere ? "host" : "client");
        return manager->bHostHere ? runHost(dumpFile) : runClient(dumpFile);
    }

private:
    int runHost(const char* dumpFile) {
        ServerListener* server = manager->server;
        auto* root = static_cast<ReplicaRoot*>(server->root);
        const double playing = seconds();
        // The game settles, and the join a second ago has gone out in a hosting heartbeat.
        if (!runWhile([&] { return root->serverFrames < root->activeFrames || seconds() < playing + 2.5; }))
            return fail("the game did not settle");
        if (server->countNodes() != 2) return fail("the host does not have both players");
        {
            const RoleRunningScope running(server);
            root->notice(u"finish");
        }
        writeDump(*server, dumpFile);
        // The other player leaves; the free place is reported within about a second.
        if (!runWhile([&] { return manager->server && manager->server->countNodes() > 1; }))
            return fail("the other player did not leave");
        const double left = seconds();
        runWhile([&] { return seconds() < left + 1.5; });
        if (!manager->server || manager->state != ContextNetManager::PLAY) return fail("the game ended with the guest");
        return 0;
    }

    int runClient(const char* dumpFile) {
        if (!runWhile([&] {
                const auto* root = manager->client ? static_cast<ReplicaRoot*>(manager->client->root) : nullptr;
                return !root || root->notices.empty() || root->notices.back() != u"finish";
            }))
            return fail("the last notice never came");
        writeDump(*manager->client, dumpFile);
        return 0;
    }

    static double seconds() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    // Frames of the real elapsed time while the condition holds; false when time ran out.
    template <class Condition> bool runWhile(Condition condition) {
        while (condition()) {
            if (seconds() > started_ + kGiveUpSeconds || !manager) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const double now = seconds();
            frame(now - last_);
            last_ = now;
        }
        return true;
    }
    static void writeDump(NetRole& role, const char* dumpFile) {
        std::ofstream out(dumpFile);
        for (const std::string& line : dumpRole(role)) out << line << "\n";
    }
    int fail(const char* what) {
        std::fprintf(stderr, "%s (state %d)\n", what, manager ? manager->state : -1);
        for (const std::string& line : lines()) std::fprintf(stderr, "  %s\n", line.c_str());
        return 1;
    }

    double started_ = 0.0;
    double last_ = 0.0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: net_match MASTER_PORT DUMPFILE\n");
        return 2;
    }
    MatchPeer peer;
    peer.start();
    const int status = peer.run(std::atoi(argv[1]), argv[2]);
    peer.stop();
    return status;
}
