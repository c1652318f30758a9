// One side of the two-process game test: `game_peer server PORTFILE` or `game_peer client
// PORTFILE`. Both play the solo game with the stand-in waves over real loopback UDP, through the
// transport's simulated loss and latency; the client's window differs from the server's. The
// server plays for 30 seconds, stops its game, sends a last system message and prints its
// lockstep audit (every creation with its UID, class and shared draws before it, then the
// draws and the play field); the client prints its own when that message has run. The test
// compares the two outputs.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "base/Text.h"
#include "camera/CameraDisplay.h"
#include "config/MemoryIniFile.h"
#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "files/MemoryBlock.h"
#include "net/Client.h"
#include "net/NetConnection.h"
#include "net/QovNetwork.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "object/ObjectList.h"
#include "screen/ScreenEngine.h"
#include "session/InstallGameplay.h"

namespace {

constexpr double kFrame = 0.02;
constexpr double kPlaySeconds = 30.0;
constexpr double kGiveUpSeconds = 90.0;
constexpr char16_t kLastMessage[] = u"end of the test";

class PeerServer : public Server {
public:
    PeerServer() : Server(GAME_LAN, 4, u"RaxVesperil", 5.05, u"host", 0.05) {}
    NetRoot* createRootObject() override { return new MyRootObject(); }
};

class PeerClient : public Client {
public:
    PeerClient() : Client(GAME_LAN, u"RaxVesperil", 5.05, u"Pilot", 0.05) {}
};

class FixedScreenEngine : public ScreenEngine {
public:
    QovBase*& currentContext() override { return current_; }
    double frameTime() override { return kFrame; }

private:
    QovBase* current_ = nullptr;
};

void makeLossy(NetConnection* connection) {
    connection->loss = 0.1;
    connection->latency = 0.01;
    connection->jitter = 0.01;
}

void printAudit(NetRole& role) {
    for (const NetRole::Creation& c : role.creations)
        std::printf("%d %s %llu\n", c.uid, wstringToUtf8(c.cls->getName()).c_str(),
                    static_cast<unsigned long long>(c.drawsBefore));
    std::printf("draws %llu\n", static_cast<unsigned long long>(role.sharedDraws));
    if (auto* root = dynamic_cast<MyRootObject*>(role.root); root && root->gameController)
        std::printf("field %d x %d, wave %d\n", root->gameController->playFieldWidth,
                    root->gameController->playFieldHeight, root->gameController->wave);
    std::fflush(stdout);
}

void sleepFrame() { std::this_thread::sleep_for(std::chrono::duration<double>(kFrame)); }

int runServer(const char* portFile) {
    PeerServer server;
    server.bAudit = true;
    server.connection = new NetConnection(NetAddress(0x7F000001, 0));
    server.bOwnsConnection = true;
    makeLossy(server.connection);
    server.start();
    {
        std::ofstream out(portFile);
        out << server.connection->address.hostPort() << "\n";
    }
    double now = 0.0;
    auto frame = [&] {
        now += kFrame;
        server.tick(now, kFrame);
        sleepFrame();
    };
    while (server.nodes.empty() && now < kGiveUpSeconds) frame();
    if (server.nodes.empty()) return 2;
    for (const double end = now + kPlaySeconds; now < end;) frame();
    // The game stands still from here; the role goes on resending what is lost.
    server.root->bDisabled = true;
    {
        const RoleRunningScope running(&server);
        static_cast<MyRootObject*>(server.root)->addSystemMessage(false, kLastMessage);
    }
    printAudit(server);
    for (double until = now + 5.0; now < until && !server.nodes.empty();) frame();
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
    // This side's window differs from the server's; the game's play field stays the server's.
    CameraDisplay display;
    display.screenWidth = 1024;
    display.screenHeight = 600;
    display.viewportWidth = 1024;
    display.viewportHeight = 600;
    CameraDisplay::setCurrent(&display);
    PeerClient client;
    client.bAudit = true;
    client.connection = new NetConnection(NetAddress(0x7F000001, 0));
    client.bOwnsConnection = true;
    makeLossy(client.connection);
    client.start(NetAddress(0x7F000001, port));
    double now = 0.0;
    int result = 3;
    while (now < kGiveUpSeconds + kPlaySeconds && client.quitReason == 0) {
        now += kFrame;
        client.tick(now, kFrame);
        const auto* root = dynamic_cast<MyRootObject*>(client.root);
        if (root && !root->systemMessages.empty() && root->systemMessages.back() == kLastMessage) {
            printAudit(client);
            result = 0;
            break;
        }
        sleepFrame();
    }
    CameraDisplay::setCurrent(nullptr);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "server") != 0 && std::strcmp(argv[1], "client") != 0)) {
        std::fprintf(stderr, "usage: game_peer server|client PORTFILE\n");
        return 1;
    }
    // Real sockets need the real clock: the headless one stands still between frames.
    unsetenv("QOV_PLATFORM");
    ObjectList objects;
    ObjectList::setCurrent(&objects);
    FixedScreenEngine engine;
    ScreenEngine::install(&engine);
    installGameplay();
    MemoryIniFile config{MemoryBlock()};
    config.setBool(u"QovNetwork", u"bEmulateLocalhost", false);
    QovNetwork network(config, nullptr);
    const int status = std::strcmp(argv[1], "server") == 0 ? runServer(argv[2]) : runClient(argv[2]);
    ScreenEngine::install(nullptr);
    return status;
}
