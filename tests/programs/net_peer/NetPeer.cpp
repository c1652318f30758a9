// One side of the two-process replication test: `net_peer server PORTFILE` or
// `net_peer client PORTFILE`. Both run the replica game over real loopback UDP, through the
// transport's simulated loss and latency. The server writes its port into PORTFILE, plays its
// server-side part, waits for the game to settle and sends the client a last notice; it prints
// its structural dump when it sends that notice, the client when it runs it (every command
// before it has run by then). The test compares the two outputs.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "ReplicaGame.h"
#include "base/Fatal.h"
#include "config/MemoryIniFile.h"
#include "files/MemoryBlock.h"
#include "net/NetConnection.h"
#include "net/QovNetwork.h"
#include "net/RoleRunningScope.h"
#include "object/ObjectList.h"

namespace {

constexpr double kFrame = 0.005;
constexpr double kGiveUpSeconds = 60.0;

void makeLossy(NetConnection* connection) {
    connection->loss = 0.1;
    connection->latency = 0.01;
    connection->jitter = 0.01;
}

void printDump(NetRole& role) {
    for (const std::string& line : dumpRole(role)) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void sleepFrame() { std::this_thread::sleep_for(std::chrono::duration<double>(kFrame)); }

int runServer(const char* portFile) {
    ReplicaServer server;
    server.connection = new NetConnection(NetAddress(0x7F000001, 0));
    server.bOwnsConnection = true;
    makeLossy(server.connection);
    server.start();
    {
        std::ofstream out(portFile);
        out << server.connection->address.hostPort() << "\n";
    }
    auto* root = static_cast<ReplicaRoot*>(server.root);
    double now = 0.0;
    auto frame = [&] {
        now += kFrame;
        server.tick(now, kFrame);
        sleepFrame();
    };
    // Until the client has joined: a peer whose request was accepted waits apart until its first
    // message has come.
    while (server.countNodes() == 0 && now < kGiveUpSeconds) frame();
    if (server.countNodes() == 0) return 2;
    while (root->serverFrames < root->activeFrames) frame();
    for (int i = 0; i < 100; ++i) frame();
    {
        const RoleRunningScope running(&server);
        root->notice(u"finish");
    }
    printDump(server);
    // Stay for resends until the client leaves or a few seconds pass.
    for (double until = now + 5.0; now < until && !server.nodes.empty();) frame();
    StatsBucket total;
    total.add(server.connection->statsTotal);
    for (const auto& record : server.connection->statsRecords) total.add(*record);
    std::fprintf(stderr, "server: %u datagrams in, %u lost, %u resends\n", total.packetsIn, total.packetsLost,
                 total.resends);
    return 0;
}

int runClient(const char* portFile) {
    int port = 0;
    for (double waited = 0.0; waited < kGiveUpSeconds && port == 0; waited += kFrame) {
        std::ifstream in(portFile);
        if (!(in >> port)) port = 0;
        if (port == 0) sleepFrame();
    }
    if (port == 0) return 2;
    ReplicaClient client;
    client.connection = new NetConnection(NetAddress(0x7F000001, 0));
    client.bOwnsConnection = true;
    makeLossy(client.connection);
    client.start(NetAddress(0x7F000001, port));
    double now = 0.0;
    while (now < kGiveUpSeconds && client.quitReason == 0) {
        now += kFrame;
        client.tick(now, kFrame);
        const auto* root = static_cast<ReplicaRoot*>(client.root);
        if (root && !root->notices.empty() && root->notices.back() == u"finish") {
            printDump(client);
            return 0;
        }
        sleepFrame();
    }
    std::fprintf(stderr, "client: no last notice after %.1f s of its clock (quit reason %d)\n", now,
                 int(client.quitReason));
    return 3;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "server") != 0 && std::strcmp(argv[1], "client") != 0)) {
        std::fprintf(stderr, "usage: net_peer server|client PORTFILE\n");
        return 1;
    }
    // Real sockets need the real clock: the headless one stands still between frames.
    unsetenv("QOV_PLATFORM");
    ObjectList objects;
    ObjectList::setCurrent(&objects);
    MemoryIniFile config{MemoryBlock()};
    config.setBool(u"QovNetwork", u"bEmulateLocalhost", false);
    QovNetwork network(config, nullptr);
    return std::strcmp(argv[1], "server") == 0 ? runServer(argv[2]) : runClient(argv[2]);
}
